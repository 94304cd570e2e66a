// The folders the library writes into on Linux: the run's folder in the
// private temporary folder (PrivateTempFolder; work folders live there), the
// user's data folder (the logs), and the work-folder names made from a title.
#pragma once

#include <string>

// This run's own folder in the private temporary folder (PrivateTempFolder):
// privateFolder + "/run-<pid>", the same folder the host program's own
// temporary files of this run go to (a run never shares a work folder with
// another by name). Empty when privateFolder is empty.
std::string runFolderPath(const std::string &privateFolder);

// $XDG_DATA_HOME/Quillora, else ~/.local/share/Quillora (created); empty when
// neither can be made.
std::string userDataFolder();

// The title as one folder-name component: "/", "\", control characters and
// bidirectional controls become "_", so the name can never climb out of the
// folder it is put in, hold a line break or show its characters reordered.
std::string safeFolderName(const std::string &title);

// tempFolder + "/" + prefix + safeFolderName(title), e.g. ".../qzebook/epub_My Book".
// Always a direct child of tempFolder; empty when tempFolder is empty.
std::string workFolderPath(const std::string &tempFolder, const std::string &prefix, const std::string &title);

// A new private folder (mode 0700) for one export run:
// workFolderPath(tempFolder, prefix, title) + ".<pid>-XXXXXX", made with
// mkdtemp so that no other run, in this process or another, shares it. The
// pid in the name tells a later run whose folder a leftover is. Empty when
// it cannot be made.
std::string makeUniqueWorkFolder(const std::string &tempFolder, const std::string &prefix, const std::string &title);

// The process id that a name made by makeUniqueWorkFolder carries; 0 when
// the name is not of that form.
long workFolderOwner(const std::string &name);
