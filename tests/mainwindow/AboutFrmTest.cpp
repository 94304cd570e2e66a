/*
 * Tests the About dialog: its title, name and version, the maker's homepage and support email read
 * from the "Maker" section of the program settings, and the logo and licence looked up in a
 * ScopedProgramFolder. Unset addresses hide their labels. Clicks on the address labels and the
 * License button are recorded by FakePrompter in openedUrls, so the tests can see which address
 * each one opens. A licence file, even an empty one, enables the License button, and a logo48.ico
 * in the interface folder replaces the built-in logo.
 */
#include "FakePrompter.h"
#include "ui/AboutFrm.h"

#include "MainWindowTestSupport.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The maker's addresses of the program settings, or none.
void SetAboutMakerAddresses(bool set)
{
    // The section is erased first so addresses written by an earlier test never carry over; with
    // set false the "Maker" section is simply absent.
    IniFile ini(ProgramIniPath());
    ini.EraseSection("Maker");
    if (set) {
        ini.WriteString("Maker", "HomePage", "https://maker.example/");
        ini.WriteString("Maker", "SupportEmail", "help@maker.example");
    }
}

TEST(AboutDialog, ShowsNameVersionAndTheMakersDetails)
{
    ScopedProgramFolder programFolder;  // no logo48.ico: the built-in logo
    SetAboutMakerAddresses(true);
    TAboutForm form;
    EXPECT_EQ(form.windowTitle(), "About Quillora");
    EXPECT_EQ(form.lblSoftwareName->text(), "Quillora (Version 5.8.1.6)");
    EXPECT_EQ(form.lblHTTP->text(), "https://maker.example/");
    EXPECT_EQ(form.lblEMail->text(), "help@maker.example");
    EXPECT_FALSE(form.lblHTTP->isHidden());
    EXPECT_FALSE(form.lblEMail->isHidden());
    EXPECT_EQ(form.lblHTTP->toolTip(), "Visit our HomePage");
    EXPECT_EQ(form.lblEMail->toolTip(), "Contact us");
    EXPECT_EQ(form.btnLicense->text(), "&License");
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    // The dialog keeps a fixed size, checked here before it is ever shown.
    EXPECT_EQ(form.size(), QSize(442, 221));
}

TEST(AboutDialog, AddressesThatAreNotSetAreNotShown)
{
    ScopedProgramFolder programFolder;
    SetAboutMakerAddresses(false);
    TAboutForm form;
    // The form is shown so isVisible on btnOK means something; isHidden on the labels tells an
    // explicit hide apart from a widget that was simply never shown.
    form.show();
    EXPECT_TRUE(form.lblHTTP->isHidden());
    EXPECT_TRUE(form.lblEMail->isHidden());
    EXPECT_TRUE(form.btnOK->isVisible());
    EXPECT_FALSE(form.lblCopyright->text().isEmpty());
}

TEST(AboutDialog, LinksOpenTheirAddressesAndAMissingLicenceNothing)
{
    ScopedProgramFolder programFolder;
    SetAboutMakerAddresses(true);
    FakePrompter prompter;
    TAboutForm form;
    form.show();
    // The email label opens its address with the "mailto:" scheme put in front, and the homepage
    // label opens its address as written (checked at the openedUrls asserts below).
    QTest::mouseClick(form.lblEMail, Qt::LeftButton);
    QTest::mouseClick(form.lblHTTP, Qt::LeftButton);
    // Without a licence text the button is disabled and says why, as the menu item does.
    EXPECT_FALSE(form.btnLicense->isEnabled());
    EXPECT_EQ(form.btnLicense->toolTip(), "Not available yet");
    // A click on the disabled button records nothing, which is why openedUrls still holds only the
    // two address clicks.
    QTest::mouseClick(form.btnLicense, Qt::LeftButton);
    ASSERT_EQ(prompter.openedUrls.size(), 2);
    EXPECT_EQ(prompter.openedUrls[0], QUrl("mailto:help@maker.example"));
    EXPECT_EQ(prompter.openedUrls[1], QUrl("https://maker.example/"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // An empty license.txt in the program folder is enough for a newly built dialog to enable the
    // button and clear its tip.
    QFile licence(programFolder.path() + "license.txt");
    ASSERT_TRUE(licence.open(QIODevice::WriteOnly));
    licence.close();
    TAboutForm withLicence;
    withLicence.show();
    EXPECT_TRUE(withLicence.btnLicense->isEnabled());
    EXPECT_TRUE(withLicence.btnLicense->toolTip().isEmpty());
    QTest::mouseClick(withLicence.btnLicense, Qt::LeftButton);
    ASSERT_EQ(prompter.openedUrls.size(), 3);
    EXPECT_EQ(prompter.openedUrls[2], QUrl::fromLocalFile(programFolder.path() + "license.txt"));
}

TEST(AboutDialog, LogoFromTheInterfaceFolder)
{
    ScopedProgramFolder programFolder;
    // A 48-pixel cyan picture is written as the logo, so its centre pixel (24, 24) must be cyan
    // once the dialog has loaded it.
    ASSERT_TRUE(WritePicture(programFolder.uiFolder() + "logo48.ico", Qt::cyan, 48));
    TAboutForm form;
    EXPECT_EQ(form.Image1->pixmap().toImage().pixelColor(24, 24), QColor(Qt::cyan));
}

} // namespace
