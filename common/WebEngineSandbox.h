// Chromium's sandbox, under Qt WebEngine, does not start for root. The flag
// is read when WebEngine starts, so this goes before the first web view.
#pragma once

// For a program run as root: no sandbox, unless flags were given already.
void LeaveWebEngineSandboxForRoot();
