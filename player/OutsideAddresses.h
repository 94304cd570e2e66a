// The offline player hands the addresses out of the book to the desktop.
#pragma once

#include "common/OutsideAddress.h"

// Opens url with the desktop when it is an outside address.
void OpenOutsideAddress(const QUrl &url);
