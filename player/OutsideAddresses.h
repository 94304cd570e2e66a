// The addresses out of the book (a link to a shop, an online video, an
// e-mail address) that the player hands to the desktop when the reader
// clicks them: web pages and e-mail only, never files or other programs'
// schemes.
#pragma once

#include <QUrl>

bool IsOutsideAddress(const QUrl &url);

// Opens url with the desktop when it is an outside address.
void OpenOutsideAddress(const QUrl &url);
