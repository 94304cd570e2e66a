#include "pages/MediaFileFilters.h"

#include <gtest/gtest.h>

TEST(MediaFileFilters, ExtensionsAreComparedWhole)
{
    struct Case { const char *file; bool picture; bool music; };
    const Case cases[] = {
        {"/p/photo.jpg", true, false},
        {"/p/PHOTO.JPG", true, false},       // any case
        {"/p/anim.swf", true, false},
        {"/p/x.s", false, false},            // a part of ".swf" is no extension of the filter
        {"/p/x.jp", false, false},
        {"/p/noextension", false, false},
        {"/p/archive.jpg.zip", false, false},
        {"/p/song.MP3", false, true},
        {"/p/song.wav", false, true},
        {"/p/song.mp", false, false},
        {"/p/notes.txt", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HasFilterExtension(c.file, ImageDialogFilter()), c.picture) << c.file;
        EXPECT_EQ(HasFilterExtension(c.file, MediaDialogFilter(TBookMediaKind::Audio)), c.music) << c.file;
    }
}

TEST(MediaFileFilters, GalleryFilterLeavesOutSwfAndVideoPatternsReadAsTheDialogMatches)
{
    EXPECT_EQ(GalleryImageFilter(),
              "Image Files (*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp|All files|*.*");
    // "*mpg" in the video filter matches as "*.mpg" does.
    EXPECT_TRUE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".mpg"));
    EXPECT_TRUE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".dvr-ms"));
    EXPECT_FALSE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".*"));
}
