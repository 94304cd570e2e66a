// The addresses out of a book (a link to a shop, an online video, an e-mail
// address) that the programs hand to the desktop when the reader clicks
// them: web pages and e-mail only, never files or other programs' schemes.
#pragma once

#include <QString>
#include <QUrl>

bool IsOutsideAddress(const QUrl &url);

// An address as a browser reads it before it looks at the scheme: without
// ASCII tabs and line breaks anywhere, and without the control characters
// and spaces around it, so that "java<tab>script:" is a javascript: address.
QString BrowserReadAddress(const QString &address);

// An e-mail address ("mailto:"), for the desktop's mail program.
bool IsMailAddress(const QUrl &url);
