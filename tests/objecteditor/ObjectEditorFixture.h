// The main window, offscreen, over a small book of plain pictures with
// page objects of every kind on the spread 2-3, for the object editor tests.
#pragma once

#include "FakePrompter.h"
#include "book/BookDocument.h"
#include "book/PageObjectSections.h"
#include "ui/MainFrm.h"
#include "ui/ObjectControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Opaque fill of every page picture; the pixel checks compare grabbed screen colours against it.
inline constexpr QRgb kPageColour = 0xFF3060C0;

// Sends one mouse event synchronously. The left button is held for press and move and released on
// release; a move reports no button of its own.
inline void SendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::KeyboardModifiers mods = {})
{
    const QPoint global = w->mapToGlobal(local);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, mods);
    QApplication::sendEvent(w, &e);
}

class ObjectEditorTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompter prompts;
    std::unique_ptr<TMainForm> form;

    // The trailing slash lets file paths be appended directly.
    QString Folder() const { return dir.path() + "/"; }

    // Appends a record to the list and returns the stored one so callers can set more fields.
    // Audio records get only Left and Top, because the compile-time branch skips the size fields
    // for TAudioInfo.
    template <typename T>
    T &Add(RecordList<T> &list, int id, int page, QRect bounds = QRect(100, 100, 200, 100))
    {
        auto record = std::make_unique<T>();
        record->Id = id;
        record->PageNumber = page;
        record->Left = bounds.left();
        record->Top = bounds.top();
        if constexpr (!std::is_same_v<T, TAudioInfo>) {
            record->Width = bounds.width();
            record->Height = bounds.height();
        }
        list.push_back(std::move(record));
        return *list.back();
    }

    // A shown window with a five-page book of 400 x 300 pictures on the spread 2-3.
    void Open()
    {
        // The folders must exist before the pictures are saved, or save fails.
        for (const char *sub : {"content/pages", "content/design", "data", "content/images"})
            QDir(dir.path()).mkpath(sub);
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(kPageColour);
        for (int n = 1; n <= 5; ++n)
            for (const char *sub : {"content/pages/", "content/design/"})
                ASSERT_TRUE(page.save(Folder() + sub + QStringLiteral("page%1.jpg").arg(n), "PNG"));  // exact colours
        QImage thumb(40, 30, QImage::Format_RGB32);
        thumb.fill(Qt::green);
        ASSERT_TRUE(thumb.save(Folder() + "content/images/g.png"));

        form = std::make_unique<TMainForm>();
        form->FFormShown = true;
        form->resize(1000, 700);
        form->show();
        // Waits until the window is exposed before a book is loaded into it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        BookDocument &book = form->Book;
        book.SetProjectFolder(dir.path());
        book.SetPageCount(5);
        Add(book.EditObjects().FLinkInfos, 1, 2).RolloverText = "on two";
        Add(book.EditObjects().FLinkInfos, 2, 3, QRect(40, 40, 100, 60));
        // Page 5 is off the spread, so link 3 gets no control.
        Add(book.EditObjects().FLinkInfos, 3, 5);
        Add(book.EditObjects().FVideoInfos, 1, 2);
        // This file does not exist, so the button's picture stays null.
        Add(book.EditObjects().FButtonInfos, 1, 3).IconFileName = Folder() + "missing.png";  // placeholder icon
        Add(book.EditObjects().FButtonInfos, 2, 3, QRect(200, 150, 80, 60)).IconFileName = Folder() + "content/images/g.png";
        Add(book.EditObjects().FGalleryInfos, 1, 2).ThumbnialFileName = Folder() + "content/images/g.png";
        // The thumbnail file does not exist.
        Add(book.EditObjects().FGalleryInfos, 2, 2).ThumbnialFileName = Folder() + "content/images/none.png";  // no control
        Add(book.EditObjects().FAudioInfos, 1, 2);
        form->ShowBook(1, false);
        form->GoToPage(2);
        ASSERT_EQ(form->View.FLeftPage, 2);
        // Clears the modified flag after setup, so tests see only their own changes.
        form->SetModified(false);
    }

    // Looks through the shown controls of the kind for one whose Tag equals the id, and returns
    // null when none matches.
    TObjectControl *Control(ObjectKind kind, int id)
    {
        for (QWidget *w : form->ObjectControls(kind))
            if (auto *c = qobject_cast<TObjectControl *>(w); c && c->Tag() == id)
                return c;
        return nullptr;
    }
};
