// The password question of a protected PDF comes while the progress window,
// which stays on top, is up: it lies above that window with the keyboard in
// its field, whichever way the import began.
#include "FakePrompter.h"
#include "ModalAnswer.h"
#include "PdfFixtures.h"
#include "common/AppPaths.h"
#include "pages/ImportCompletion.h"
#include "ui/ImportSession.h"
#include "ui/MainFrm.h"
#include "ui/PasswdDlg.h"
#include "ui/ProgressFrm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

struct WayIn
{
    const char *what;
    bool bookHasPages;  // Replace Pages works on a book with pages
    std::function<void(TMainForm &, FakePrompter &, const QString &pdf)> start;
};

} // namespace

TEST(PasswordQuestion, LiesAboveTheProgressWindowWithTheKeyboardInItsField)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf"), locked = dir.filePath("locked.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(plain, {QSizeF(200, 300)}));
    ASSERT_TRUE(pdffixture::EncryptPdf(plain, locked, "u", "o"));

    const WayIn ways[] = {
        {"the command line", false,
         [](TMainForm &form, FakePrompter &, const QString &pdf) { form.ImportSession().CommandLine.Run({pdf}); }},
        {"Add PDF", false,
         [](TMainForm &form, FakePrompter &prompts, const QString &pdf) {
             prompts.openAnswers << QStringList{pdf};
             form.btnAddPDFClick();
         }},
        {"Replace Pages from PDF", true,
         [](TMainForm &form, FakePrompter &prompts, const QString &pdf) {
             prompts.openAnswers << QStringList{pdf};
             form.dmnSwitchPDFClick();
         }},
    };
    for (const WayIn &way : ways) {
        SCOPED_TRACE(way.what);
        QFile::remove(ProgramIniPath());
        FakePrompter prompts;
        TMainForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Offscreen the window asks nobody (it runs as without a screen).
        form.ImportSession().Importer.AskPassword = AskPasswordWithDialog;
        if (way.bookHasPages) {
            prompts.openAnswers << QStringList{plain};
            form.btnAddPDFClick();
            ASSERT_TRUE(WaitForImportEnd(form.ImportSession().Completion, 60000));
            ASSERT_EQ(form.Book.PageCount(), 1);
        }

        bool asked = false;
        WhenShown<TPasswordDlg>([&](TPasswordDlg *dlg) {
            asked = true;
            ASSERT_TRUE(ProgressForm && ProgressForm->isVisible());
            // Both stay on top; the question is the progress window's own,
            // which a window manager keeps above it.
            EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
            ASSERT_TRUE(dlg->windowHandle());
            EXPECT_EQ(dlg->windowHandle()->transientParent(), ProgressForm->windowHandle());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dlg->edtPassword; }, 5000));
            QTest::keyClicks(dlg->edtPassword, "u");
            dlg->OKBtn->click();
        });
        way.start(form, prompts, locked);
        ASSERT_TRUE(WaitForImportEnd(form.ImportSession().Completion, 60000));
        EXPECT_TRUE(asked);
        EXPECT_EQ(form.Book.PageCount(), 1);
        EXPECT_EQ(form.Book.LastSourceFile(), locked);
        form.Book.SetModified(false);
    }
}

// Cancel at the question ends the import with a box naming the file, shown
// while the progress window is still up: it lies above that window as well.
TEST(PasswordQuestion, TheBoxAfterACancelLiesAboveTheProgressWindow)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf"), locked = dir.filePath("locked.pdf");
    ASSERT_TRUE(pdffixture::MakeCairoPdf(plain, {QSizeF(200, 300)}));
    ASSERT_TRUE(pdffixture::EncryptPdf(plain, locked, "u", "o"));
    QFile::remove(ProgramIniPath());
    TMainForm form;  // its message boxes are the program's own
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ImportSession().Importer.AskPassword = AskPasswordWithDialog;

    WhenShown<TPasswordDlg>([](TPasswordDlg *dlg) { dlg->CancelBtn->click(); });
    bool told = false;
    WhenShown<QMessageBox>([&](QMessageBox *box) {
        told = true;
        EXPECT_TRUE(box->text().contains(locked)) << box->text().toStdString();
        ASSERT_TRUE(ProgressForm && ProgressForm->isVisible());
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        ASSERT_TRUE(box->windowHandle());
        EXPECT_EQ(box->windowHandle()->transientParent(), ProgressForm->windowHandle());
        box->accept();
    });
    form.ImportSession().CommandLine.Run({locked});
    ASSERT_TRUE(WaitForImportEnd(form.ImportSession().Completion, 60000));
    EXPECT_TRUE(told);
    EXPECT_EQ(form.Book.PageCount(), 0);
}
