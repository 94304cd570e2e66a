// The wait cursor over the whole program while work that shows no progress
// steps runs (calls nest: each true is undone by one false).
#pragma once

void SetWaitCursor(bool busy);
