// The in-memory form of a published book that every exporter writes from.
// Texts are UTF-8; media names are relative to the book folder and never
// leave it, by their text or through a link (the loader refuses any that would).
#pragma once

#include <string>
#include <vector>

namespace QZEPUB {

enum QZActionType {
    URLAction = 0,
    PageAction = 1,
    MailtoAction = 2,
    ImageAction = 3,
    VideoAction = 5,
    AudioAction = 6,
    NoAction = 7,
};

struct QZAction
{
    QZActionType kind = NoAction;
    std::string text; // URL, mail address, or image, video or audio destination, as read
    int page = 0;     // PageAction only
};

struct QZLink
{
    int x = 0, y = 0, width = 0, height = 0, pagewidth = 0;
    std::string color;
    std::string xml; // the link element printed as XML
    float opacity = 0;
    QZAction action;
};

struct QZButton
{
    int x = 0, y = 0, width = 0, height = 0;
    std::string image;
    QZAction action;
};

struct QZVideo
{
    int x = 0, y = 0, width = 0, height = 0;
    std::string url;
    bool autoPlay = false, autoRepeat = false, showControl = false;
    QZAction action;
};

struct QZAudio
{
    bool repeat = false, controlBar = false;
    std::string url;
};

struct QZContent
{
    std::string title;
    int page = 0;
    std::vector<QZContent> children;
};

struct QZPage
{
    std::string source; // page image, relative to the book folder
    std::string text;
    std::vector<QZLink> links;
    std::vector<QZButton> buttons;
    std::vector<QZVideo> videos;
    std::vector<QZAudio> audios;
};

struct QZBook
{
    int width = 0;
    int height = 0;
    std::string title;
    std::string author;
    std::vector<QZPage> pages;
    QZContent contents; // the root; its children are the top-level entries
};

} // namespace QZEPUB
