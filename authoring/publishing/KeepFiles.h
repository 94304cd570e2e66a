// The ".keep" files of the template: empty files that only hold its empty
// folders in the source repository. Books made before the program folder
// left them out still carry them; a publication never does.
#pragma once

#include <QString>

// Removes every empty regular file named ".keep" below folder (never
// following a link); the folders stay.
void RemoveKeepFiles(const QString &folder);
