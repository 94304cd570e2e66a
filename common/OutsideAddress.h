// The addresses out of a book (a link to a shop, an online video, an e-mail
// address) that the programs hand to the desktop when the reader clicks
// them: web pages and e-mail only, never files or other programs' schemes.
#pragma once

#include <QUrl>

bool IsOutsideAddress(const QUrl &url);

// An e-mail address ("mailto:"), for the desktop's mail program.
bool IsMailAddress(const QUrl &url);
