// What an editor's input check found: the row (its path of indexes from the
// top level down), the column and the message to show. No message: the
// input passed.
#pragma once

#include <QString>

#include <vector>

struct TreeRowProblem
{
    std::vector<int> Row;
    int Column = 0;
    QString Message;

    bool Found() const { return !Message.isEmpty(); }
};
