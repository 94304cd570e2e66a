#include "ui/MenuCaptions.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace {

// The captions of one menu; a child of the menu, made at its first caption.
class TMenuCaptions : public QObject
{
public:
    explicit TMenuCaptions(QMenu *menu) : QObject(menu)
    {
        setObjectName(QStringLiteral("MenuCaptions"));
        connect(menu, &QMenu::aboutToShow, this, &TMenuCaptions::Put);
        connect(menu, &QMenu::aboutToHide, this, &TMenuCaptions::TakeBack);
    }

    void Add(QAction *action, const QString &caption) { FCaptions.append({action, caption}); }

private:
    struct TCaption
    {
        QPointer<QAction> action;
        QString caption;
    };

    void Put()
    {
        TakeBack();  // a menu shown again without having closed
        for (const TCaption &c : FCaptions) {
            if (!c.action || c.action->text() == c.caption)
                continue;
            FTexts.append({c.action, c.action->text()});
            c.action->setText(c.caption);
        }
    }

    void TakeBack()
    {
        for (const TCaption &taken : FTexts)
            if (taken.action)
                taken.action->setText(taken.caption);
        FTexts.clear();
    }

    QList<TCaption> FCaptions;
    QList<TCaption> FTexts;  // the menu bar's texts, while this menu is open
};

} // namespace

void AddActionWithCaption(QMenu *menu, QAction *action, const QString &caption)
{
    // Found by its name: the class has no meta-object of its own to cast by.
    auto *captions = static_cast<TMenuCaptions *>(
        menu->findChild<QObject *>(QStringLiteral("MenuCaptions"), Qt::FindDirectChildrenOnly));
    if (!captions)
        captions = new TMenuCaptions(menu);
    captions->Add(action, caption);
    menu->addAction(action);
}
