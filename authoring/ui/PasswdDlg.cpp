/*
 * Builds and runs the password question for a protected document. AskPasswordWithDialog creates a
 * dialog owned by QuestionOwner(), sets its text for the round with SetRound, centres it on the
 * primary screen and runs it modally. Only an accepted dialog hands the typed text back. When the
 * dialog is shown, showEvent brings it forward and puts the keyboard in the password field.
 */
#include "ui/PasswdDlg.h"

#include "ui/ProgressFrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Typed characters are shown as "*".
class StarPasswordStyle : public QProxyStyle
{
public:
    // Answers the password-character hint with "*" and passes every other hint to the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// The question comes while the progress window, which stays on top, is up:
// it stays on top as well.
TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Enter Password"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1 = new QLabel(QStringLiteral("The document:"), this);
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Please enter a password:"), this);
    edtPassword = new QLineEdit(this);
    // The style is parented to the edit so that it is deleted with it, because setStyle does not
    // take ownership of a style.
    auto *starStyle = new StarPasswordStyle;
    starStyle->setParent(edtPassword);
    edtPassword->setStyle(starStyle);
    // Password echo mode is what makes the line edit ask for the masking character.
    edtPassword->setEchoMode(QLineEdit::Password);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    // The icon spans the three text rows in column 0, and column 1 is stretched to take any extra
    // width.
    grid->addWidget(Image1, 0, 0, 3, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(edtPassword, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    resize(386, 164);
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs after the base handler, once the window is being shown.
    raise();
    activateWindow();
    edtPassword->setFocus();
}

void TPasswordDlg::SetRound(const QString &sourceFile, int round)
{
    // Round 0 is the first ask, and any other round switches the label to red bold error text.
    // Each AskPasswordWithDialog call builds a new dialog, so this style never has to be undone.
    if (round == 0) {
        Label1->setText(QStringLiteral("The document:\r\n'%1'\r\nis protected.").arg(sourceFile));
        return;
    }
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(pal);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Label1->setText(QStringLiteral("The password you input is incorrect.\r\nPlease try it again."));
}

bool AskPasswordWithDialog(const QString &sourceFile, int round, QString &password)
{
    TPasswordDlg dlg(QuestionOwner());
    dlg.SetRound(sourceFile, round);
    // Moves the dialog's own centre onto the centre of the screen's available area. With no
    // primary screen the dialog stays where Qt places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dlg.move(screen->availableGeometry().center() - dlg.rect().center());
    // OK is the only way to get here with a password. Cancel, Escape or closing the window leave
    // password untouched and return false.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    password = dlg.edtPassword->text();
    return true;
}
