/*
 * Builds the About dialog in code and fills it from the maker's information. The two link labels
 * have no click signal. Instead the dialog installs itself as their event filter and turns a
 * left-button release into lblEMailClick or lblHTTPClick. FormCreate runs at the end of the
 * constructor, once every widget exists, because it sets their texts, their visibility and the
 * licence button's state.
 */
#include "ui/AboutFrm.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "ui/MainFrm.h"
#include "ui/DialogRows.h"
#include "ui/UiImages.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel *LinkLabel(const QString &text, const QString &hint, QWidget *parent)
{
    // Styled by hand as a link, with blue text, an underline and a pointing-hand cursor; the hint
    // serves as both tooltip and status tip.
    auto *label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setToolTip(hint);
    label->setStatusTip(hint);
    label->setCursor(Qt::PointingHandCursor);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QString LicenceFile() { return ProgramFolder() + QStringLiteral("license.txt"); }

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    // 4 pixels beyond the 48-pixel icon leave room for the raised frame.
    Image1->setFixedSize(48 + 4, 48 + 4);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Image1->setAlignment(Qt::AlignCenter);
    // The style's information icon is a fallback, replaced in FormCreate when the logo file loads.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    lblSoftwareName = new QLabel(this);
    lblSoftwareName->setAlignment(Qt::AlignHCenter);
    lblCopyright = new QLabel(this);
    lblCopyright->setAlignment(Qt::AlignHCenter);
    lblCopyright->setWordWrap(true);
    // Created with empty text; FormCreate sets the address.
    lblHTTP = LinkLabel(QString(), QStringLiteral("Visit our HomePage"), this);
    lblEMail = LinkLabel(QString(), QStringLiteral("Contact us"), this);
    for (QLabel *link : {lblHTTP, lblEMail})
        link->installEventFilter(this);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);  // Escape closes as well
    btnLicense = new QPushButton(QStringLiteral("&License"), this);
    connect(btnLicense, &QPushButton::clicked, this, &TAboutForm::btnLicenseClick);

    auto *texts = new QVBoxLayout;
    texts->addStretch(1);
    for (QLabel *l : {lblSoftwareName, lblCopyright, lblHTTP, lblEMail})
        texts->addWidget(l);
    texts->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnLicense);
    buttons->addStretch(1);
    auto *logo = new QVBoxLayout;
    logo->addWidget(Image1);
    logo->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(logo);
    // Only the text column stretches, so extra width goes to the texts while the logo and the
    // buttons keep their size.
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);

    FormCreate();
    FixAtLeast(this, {442, 221});
}

void TAboutForm::FormCreate()
{
    const TMakerInfo maker = ReadMakerInfo();
    setWindowTitle(QStringLiteral("About Quillora"));
    lblSoftwareName->setText(ProductNameAndVersion());
    lblCopyright->setText(maker.Copyright);
    lblHTTP->setText(maker.HomePage);
    lblEMail->setText(maker.SupportEmail);
    // An address that is not set is not offered.
    lblHTTP->setVisible(!maker.HomePage.isEmpty());
    lblEMail->setVisible(!maker.SupportEmail.isEmpty());
    const QPixmap logo(UiImageFolder() + QStringLiteral("logo48.ico"));
    // A missing or unreadable logo leaves the standard icon in place.
    if (!logo.isNull())
        Image1->setPixmap(logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Without a licence text the button says why it does nothing, as the Help menu's item does.
    const bool hasLicence = QFileInfo::exists(LicenceFile());
    btnLicense->setEnabled(hasLicence);
    btnLicense->setToolTip(hasLicence ? QString() : QString::fromLatin1(NotAvailableYet));
}

void TAboutForm::lblEMailClick()
{
    // An empty label makes no "mailto:" call.
    if (!lblEMail->text().isEmpty())
        prompter().OpenUrl(QUrl(QStringLiteral("mailto:") + lblEMail->text()));
}

void TAboutForm::lblHTTPClick() { OpenMakerAddress(lblHTTP->text()); }

void TAboutForm::btnLicenseClick()
{
    // Checked again at click time, because the file can disappear after the dialog was built.
    if (QFileInfo::exists(LicenceFile()))
        prompter().OpenUrl(QUrl::fromLocalFile(LicenceFile()));
}

bool TAboutForm::eventFilter(QObject *watched, QEvent *e)
{
    // Only a left-button release counts. The event is still passed to QDialog::eventFilter, so the
    // labels go on handling it as usual.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (watched == lblEMail)
            lblEMailClick();
        else if (watched == lblHTTP)
            lblHTTPClick();
    }
    return QDialog::eventFilter(watched, e);
}

void ShowAbout()
{
    TAboutForm form(QApplication::activeWindow());
    // Centred on the primary screen, not on the parent; without a screen the default position
    // stays.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->geometry().center() - form.rect().center());
    // The form lives on the stack, so it is freed once exec returns.
    form.exec();
}
