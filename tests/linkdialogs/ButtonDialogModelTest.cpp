// The button dialog's model: action positions and button types, the records
// it loads and makes, the input checks, ButtonSettings, the icon copy.
#include "common/Formats.h"
#include "common/IniFile.h"
#include "pages/ButtonDialogModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each case is traced through both directions: the stored button and source codes must give the
// dialog position, and loading that record and storing it back must give the same codes and file
// name, with the icon chosen by the action. Button code 3 splits by source code into link (0),
// page (1) and e-mail (2). Codes 4 and 6 both land on bpMessage, and only MessageOnRollover tells
// them apart.
TEST(ButtonDialogModel, ActionsAndButtonTypesMapBothWays)
{
    struct Case
    {
        // Stored codes are plain ints here so that FromStoredCode and StoredCode are tested
        // against the raw numbers the records hold.
        int buttonType, sourceType, position;
        bool rollover;
        // The icon path is relative to the program folder; StoreButtonRecord puts that folder in
        // front of it.
        QString icon;
    } const cases[] = {
        {1, 0, bpAudio, false, "images/playaudio.png"},   {2, 2, bpVideo, false, "images/playvideo.png"},
        {0, 1, bpImage, false, "images/showimage.png"},   {4, 0, bpMessage, false, "images/showmessage.png"},
        {6, 0, bpMessage, true, "images/showmessage.png"}, {3, 0, bpLink, false, "images/openlink.png"},
        {3, 1, bpPage, false, "images/gotopage.png"},     {3, 2, bpEmail, false, "images/mailto.png"},
    };
    for (const Case &c : cases) {
        // The position labels any failure, since several cases share the same button code.
        SCOPED_TRACE(c.position);
        EXPECT_EQ(ButtonPositionOf(FromStoredCode<TButtonType>(c.buttonType), FromStoredCode<TSourceType>(c.sourceType)),
                  c.position);
        TButtonInfo button;
        button.ButtonType = FromStoredCode<TButtonType>(c.buttonType);
        button.SourceType = FromStoredCode<TSourceType>(c.sourceType);
        // The page action gets a numeric file name and the others free text; either one must come
        // back unchanged from the store.
        button.FileName = c.position == bpPage ? "12" : "dest";
        TButtonDialogValues v;
        LoadButtonRecord(v, button);
        EXPECT_EQ(v.MessageOnRollover, c.rollover);
        TButtonInfo back;
        // With "/prog" as the program folder, the video case must come back with the icon
        // "/prog/images/playvideo.png".
        StoreButtonRecord(v, "/prog", back);
        EXPECT_EQ(StoredCode(back.ButtonType), c.buttonType);
        EXPECT_EQ(StoredCode(back.SourceType), c.sourceType);
        EXPECT_EQ(back.FileName, button.FileName);
        EXPECT_EQ(back.IconFileName, "/prog/" + c.icon);
    }
    // A SourceType the link actions do not have, a ButtonType the list does not have.
    EXPECT_EQ(ButtonPositionOf(TButtonType::Link, FromStoredCode<TSourceType>(5)), bpAudio);
    // An unknown button code 9 falls back the same way, whatever the source type.
    EXPECT_EQ(ButtonPositionOf(FromStoredCode<TButtonType>(9), TSourceType::BookFile), bpAudio);
}

// The stored target string survives a load and store even when the dialog's list has no entry for
// it, including the empty string.
TEST(ButtonDialogModel, ATargetTheListDoesNotHoldIsKept)
{
    for (const QString stored : {"_self", "_blank", "_top", ""}) {
        TButtonInfo button;
        button.ButtonType = TButtonType::Link;
        button.Target = stored;
        TButtonDialogValues v;
        LoadButtonRecord(v, button);
        TButtonInfo back;
        StoreButtonRecord(v, "/prog", back);
        EXPECT_EQ(back.Target, stored);
    }
}

// Each case sets the action and the source, then expects either no problem or a problem with its
// message, its field and the title passed in.
TEST(ButtonDialogModel, InputChecks)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("icon.png");
    // A real file on disk, so that a local source only fails when its path is empty or missing.
    ASSERT_TRUE(WriteBytesFile(existing, "png"));
    struct Case
    {
        int position, source;
        QString text;
        QString message;  // empty: passes
        // Link cases leave the field at its URL default; every other failing case names its field.
        TDialogField field = TDialogField::URL;
    } const cases[] = {
        {bpLink, 0, "http://", "Please input a valid link!"},
        {bpLink, 0, "xhttpxxx", "Please input a valid link!"},
        {bpLink, 0, "https://example.com", ""},
        {bpLink, 0, "HTTP://EXAMPLE.COM", ""},
        {bpEmail, 0, "mailto:", "Please input a valid email address!", TDialogField::EmailAddress},
        {bpEmail, 0, "mailto:me@example.com", ""},
        {bpPage, 0, "", ""},  // no check
        {bpMessage, 0, "", "Please type in message.", TDialogField::Message},
        {bpImage, spLink, "https://example.com/a.png", ""},
        {bpAudio, spLink, "ftp://example.com/a.mp3", "Please input a valid URL. don't forget the http://.",
         TDialogField::FileName},
        {bpAudio, spLocal, existing, ""},
        // An empty field asks for a file of the action's kind; a missing one names the path.
        {bpAudio, spLocal, "", "Please choose an audio file.", TDialogField::FileName},
        {bpVideo, spLocal, "", "Please choose a video file.", TDialogField::FileName},
        {bpImage, spLocal, "", "Please choose an image file.", TDialogField::FileName},
        {bpAudio, spLocal, dir.filePath("gone.mp3"), "File is not found!\r\n\r\n" + dir.filePath("gone.mp3"),
         TDialogField::FileName},
        {bpVideo, spYouTube, "", "Invalid video ID. Please input a valid 11-character YouTube ID!", TDialogField::FileName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TButtonDialogValues v;
        v.ActionPosition = c.position;
        v.Source.SourcePosition = c.source;
        // The same text goes into every field, so only the field that the action reads decides the
        // outcome. For example, bpPage passes even on empty text because it checks nothing.
        v.URL = v.EmailAddress = v.Message = v.Source.FileName = c.text;
        // No problem is given as an empty optional.
        const std::optional<TInputProblem> problem = CheckButtonInput(v, "App");
        EXPECT_EQ(problem ? problem->Message : QString(), c.message);
        if (problem) {
            EXPECT_EQ(problem->Field, c.field);
            EXPECT_EQ(problem->Title, "App");
        }
    }
    // A page action passes its own check, so the only problem left is the missing custom icon.
    TButtonDialogValues icon;
    icon.ActionPosition = bpPage;
    icon.CustomIcon = true;
    icon.IconFileName = dir.filePath("gone.png");
    const std::optional<TInputProblem> problem = CheckButtonInput(icon, "App");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Field, TDialogField::IconFileName);
    // The missing path follows two CRLF pairs after the message, as it does for a missing media
    // file.
    EXPECT_EQ(problem->Message, "Icon Image File is not found!\r\n\r\n" + dir.filePath("gone.png"));
}

// An empty ini gives the defaults. Saving writes every key of [ButtonSettings] in a fixed order
// with CRLF line ends, and loading that file again gives back the action.
TEST(ButtonDialogModel, SettingsDefaultsAndKeyOrder)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("program.ini"));
    TButtonDialogValues v = LoadButtonSettings(ini);
    EXPECT_EQ(v.ActionPosition, bpAudio);
    EXPECT_EQ(v.TargetPosition, 1);
    EXPECT_EQ(v.PageNumber, 1);
    EXPECT_EQ(v.WindowColor, 8421504);
    v.ActionPosition = bpMessage;
    v.Message = "Hello\r\n[Options]\r\nx=1";
    SaveButtonSettings(ini, v);
    // ButtonType is written as 3 for bpMessage, a different number from the record code 4 that a
    // message button uses. The line breaks in the message become single spaces:
    // "Hello\r\n[Options]\r\nx=1" is written as "Hello [Options] x=1".
    EXPECT_EQ(ReadBytesFile(ini.FileName()),
              QByteArray("[ButtonSettings]\r\nButtonType=3\r\nLink=\r\nWhenRollover=0\r\nTarget=1\r\nPageNumber=1\r\n"
                         "SourceType=0\r\nMessage=Hello [Options] x=1\r\nFileName=\r\nWindowColor=8421504\r\n"));
    // Because the breaks were flattened, the text in the message cannot start an [Options] section
    // of its own.
    EXPECT_FALSE(ini.SectionExists("Options"));
    EXPECT_EQ(LoadButtonSettings(ini).ActionPosition, bpMessage);
}

// An icon already in content/images keeps its name and bytes. An outside icon with the same name
// is copied as icon-1.png. A source that does not exist leaves the record as it was.
TEST(ButtonDialogModel, TheIconIsCopiedIntoTheBookUnderAFreeName)
{
    QTemporaryDir dir;
    // The trailing slash is needed because the function's paths are made by adding text straight
    // after the book folder.
    const QString book = dir.filePath("book") + "/";
    ASSERT_TRUE(QDir().mkpath(book + "content/images"));
    ASSERT_TRUE(WriteBytesFile(book + "content/images/icon.png", "book's own"));
    ASSERT_TRUE(WriteBytesFile(dir.filePath("icon.png"), "another"));

    TButtonInfo own;
    own.IconFileName = book + "content/images/icon.png";
    CopyButtonIconIntoBook(book, own);
    // The path is the same and the bytes are not overwritten, so the file was not copied onto
    // itself.
    EXPECT_EQ(own.IconFileName, book + "content/images/icon.png");
    EXPECT_EQ(ReadBytesFile(book + "content/images/icon.png"), "book's own");

    TButtonInfo other;
    other.IconFileName = dir.filePath("icon.png");
    CopyButtonIconIntoBook(book, other);
    // icon.png is already taken by the book's own file, so the copy gets the "-1" suffix and the
    // record points to it.
    EXPECT_EQ(other.IconFileName, book + "content/images/icon-1.png");
    EXPECT_EQ(ReadBytesFile(other.IconFileName), "another");

    TButtonInfo missing;
    missing.IconFileName = dir.filePath("gone.png");
    CopyButtonIconIntoBook(book, missing);  // ignored
    EXPECT_EQ(missing.IconFileName, dir.filePath("gone.png"));
}

} // namespace
