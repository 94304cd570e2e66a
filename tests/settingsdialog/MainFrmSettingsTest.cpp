/*
 * Drives the main window's Settings command from start to end on an untitled five-page book whose
 * pictures and search text are first written to disk. Nested modal answers open the gutter dialog
 * from inside the settings dialog, untick page 2 (which takes page 3 along) and confirm both
 * dialogs. The test then reads the program settings file and the book's pages.xml to find the same
 * choice in each.
 */
#include "FakePrompter.h"
#include "ModalAnswer.h"
#include "book/BookXmlLines.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/GutterShadowFrm.h"
#include "ui/MainFrm.h"
#include "ui/OptionFrm.h"

#include <QFile>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The Settings command on an untitled book of five pages: the choice of
// gutter pages reaches the program settings and the book's pages.xml.
TEST(MainFrmSettings, OkRewritesTheBooksDocuments)
{
    // Removing the program settings file first keeps values left by an earlier run out of the
    // expected "0,3,4".
    QFile::remove(ProgramIniPath());
    FakePrompter prompts;
    TMainForm form;
    form.show();
    QString error;
    ASSERT_TRUE(form.PrepareWorkingFolder(&error)) << error.toStdString();
    QStringList search = {"<search>"};
    for (int page = 1; page <= 5; ++page) {
        QImage picture(40, 60, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Each page gets the same blank picture in both the pages and the design folder.
        for (const char *folder : {"content/pages/", "content/design/"})
            ASSERT_TRUE(picture.save(form.Book.ProjectFolder() + folder + QString("page%1.jpg").arg(page), "JPEG"));
        search << bookxml::SearchPageLines(page, QString("page %1").arg(page));
    }
    search << "</search>";
    ASSERT_TRUE(WriteBytesFile(form.Book.DataFolder() + "search.xml", search.join("\r\n").toUtf8()));
    // The page count is set and the book shown only after its files exist.
    form.Book.SetPageCount(5);
    form.ShowBook(1, false);

    // The gutter dialog is answered inside the settings dialog's answer.
    AnswerModal<TOptionForm>([&form] { form.btnOptionsClick(); }, [](TOptionForm *settings) {
        // The inner answer must run inside the outer one because the gutter dialog is modal over
        // the settings dialog that is still open; its result tells whether the gutter dialog
        // appeared at all.
        const bool gutterAnswered = AnswerModal<TGutterShadowForm>(
            [settings] { settings->findChild<QPushButton *>("btnSetGutterShadow")->click(); },
            [](TGutterShadowForm *gutter) {
                gutter->SetRow(1, false);
                gutter->accept();
            });
        ASSERT_TRUE(gutterAnswered);
        settings->btnOK->click();
    });

    // Nothing may have been prompted on the way.
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Settings", "GutterShadowState", ""), "0,3,4");
    QFile pages(form.Book.DataFolder() + "pages.xml");
    ASSERT_TRUE(pages.open(QIODevice::ReadOnly));
    const QByteArray text = pages.readAll();
    // Pages 2 and 3 lose the shadow and the others keep it, matching the stored rows 0, 3 and 4.
    for (const auto &[page, shadow] : {std::pair{1, "true"}, std::pair{2, "false"}, std::pair{3, "false"},
                                       std::pair{4, "true"}, std::pair{5, "true"}})
        EXPECT_TRUE(text.contains(QString("<page id=\"%1\" shadow=\"%2\"").arg(page).arg(shadow).toUtf8()))
            << page;
    EXPECT_TRUE(QFile::exists(form.Book.DataFolder() + "bookinfo.xml"));
}

} // namespace
