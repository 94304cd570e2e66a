// The folders the library writes into on Linux: the user's private temporary
// folder (work folders live there) and the user's data folder (the logs), and
// the work-folder names made from a book title.
#pragma once

#include <string>

// The private per-user temporary folder (mode 0700, owned by us, not a link)
// under $TMPDIR, else /tmp; the same folder the authoring program uses. No
// closing "/". Empty when no such folder can be made.
std::string privateTempFolder();

// $XDG_DATA_HOME/Quillora, else ~/.local/share/Quillora (created); empty when
// neither can be made.
std::string userDataFolder();

// The title as one folder-name component: "/" and "\" become "_", so the
// name can never climb out of the folder it is put in.
std::string safeFolderName(const std::string &title);

// tempFolder + "/" + prefix + safeFolderName(title), e.g. ".../qzebook/epub_My Book".
// Always a direct child of tempFolder; empty when tempFolder is empty.
std::string workFolderPath(const std::string &tempFolder, const std::string &prefix, const std::string &title);
