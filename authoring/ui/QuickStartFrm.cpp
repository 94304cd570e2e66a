/*
 * Builds the quick-start form: a picture with two flat buttons placed at fixed coordinates on it.
 * As a stand-alone dialog it has a fixed size from ClientSize and a bar with a Close button.
 * Embedded, it becomes a plain widget with that bar hidden. Either click hides and closes the
 * form, processes pending events and then calls the main window's Add PDF or Preview handler.
 * ShowQuickStart runs the stand-alone form centred on the primary screen.
 */
#include "ui/QuickStartFrm.h"

#include "ui/DialogRows.h"
#include "ui/MainFrm.h"
#include "ui/UiImages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// A click area over the picture: no frame, no background, the hand cursor.
QPushButton *ClickArea(const QString &text, const QRect &place, QWidget *parent)
{
    auto *area = new QPushButton(text, parent);
    area->setGeometry(place);
    area->setFlat(true);
    area->setCursor(Qt::PointingHandCursor);
    // The style sheet removes the button look so that only the bold text shows over the picture,
    // underlined on hover.
    area->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left;"
                                       " font-weight: bold; color: #1f4e8c; padding-left: 44px; }"
                                       "QPushButton:hover { text-decoration: underline; }"));
    return area;
}

} // namespace

TQuickStartForm::TQuickStartForm(QWidget *parent, bool embedded)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    if (embedded)
        setWindowFlags(Qt::Widget);  // a dialog asked for no window type still gets one
    setObjectName(QStringLiteral("QuickStartForm"));
    setWindowTitle(QStringLiteral("Quick Start"));

    // The picture is a canvas: the click areas lie on it where it shows the steps.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Wider than the window: its right edge is cut off, as it was drawn.
    Image1->setFixedHeight(PictureRect.height());
    // With an ignored horizontal policy, the picture's width does not widen the window. The
    // 695-pixel picture in the 687-pixel window loses 8 pixels on the right.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAutoFillBackground(true);
    Image1->setBackgroundRole(QPalette::Base);

    // The areas are children of Image1, so their rectangles are in picture coordinates.
    Label1 = ClickArea(QStringLiteral("Step 1: Click here to add your PDF"), QRect(120, 112, 351, 33), Image1);
    Label1->setObjectName(QStringLiteral("Label1"));
    connect(Label1, &QPushButton::clicked, this, &TQuickStartForm::Label1Click);
    Label2 = ClickArea(QStringLiteral("Step 2: Click here to preview your book"), QRect(120, 160, 318, 33), Image1);
    Label2->setObjectName(QStringLiteral("Label2"));
    connect(Label2, &QPushButton::clicked, this, &TQuickStartForm::Label2Click);

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Image1);
    auto *closeBar = new QWidget(this);
    // The Close bar takes the height the picture leaves: 317 - 263 = 54 pixels.
    closeBar->setMinimumHeight(ClientSize.height() - PictureRect.height());
    auto *closeRow = new QHBoxLayout(closeBar);
    closeRow->setContentsMargins(0, 0, 15, 0);
    closeRow->addStretch();
    closeRow->addWidget(Button1);
    column->addWidget(closeBar);
    if (embedded) {
        closeBar->hide();  // the welcome panel shows the picture only, at the size it gives
    } else {
        // A fixed-size constraint plus a strut of ClientSize width gives a window 687 pixels wide
        // and as tall as its layout needs.
        column->setSizeConstraint(QLayout::SetFixedSize);
        column->addStrut(ClientSize.width());
        FitToLayout(this);
    }
    // If the picture file does not load, Image1 keeps its plain Base-coloured background with the
    // click areas on it.
    FormCreate();
}

void TQuickStartForm::FormCreate()
{
    const QImage picture(UiImageFolder() + QStringLiteral("gettingstart.bmp"));
    if (!picture.isNull())
        Image1->setPixmap(QPixmap::fromImage(picture));
}

void TQuickStartForm::RunMainCommand(void (TMainForm::*command)())
{
    // Closing a dialog in exec ends that exec once control returns to the event loop.
    // processEvents handles the hide and close before the main window's command runs.
    hide();
    close();
    QApplication::processEvents();
    // Without a main window, a click only closes the form.
    if (MainForm)
        (MainForm->*command)();
}

void TQuickStartForm::Label1Click() { RunMainCommand(&TMainForm::btnAddPDFClick); }

void TQuickStartForm::Label2Click() { RunMainCommand(&TMainForm::btnPreviewClick); }

bool ShowQuickStart()
{
    TQuickStartForm form(MainForm, false);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    return form.exec() == QDialog::Accepted;
}
