// Which controls of the Settings dialog are enabled, shown or checked
// because of another control: one table of rules, applied by one routine
// over plain control states, so the rules run without a window.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What a rule reads and sets of one control, by object name.
struct ControlState
{
    bool Checked = false;  // a check box fully checked (a grayed box is not)
    int Index = -1;        // a list's chosen entry
    bool Enabled = true;
    bool Visible = true;
};
using ControlStates = QHash<QString, ControlState>;

enum class RuleEffect {
    Enable,          // targets enabled exactly when the condition holds
    EnableOrUncheck, // the same, and a target that is disabled is also unchecked
    Show,            // targets visible exactly when the condition holds
};

struct ControlRule
{
    QStringList Controllers;  // the controls whose change runs the rule
    std::function<bool(const ControlStates &)> Condition;
    QStringList Targets;
    RuleEffect Effect = RuleEffect::Enable;
};

// All rules, in the order they run: a rule that unchecks a box comes before
// the rule that box controls.
const std::vector<ControlRule> &SettingsControlRules();

// Every control a rule reads or sets.
QStringList RuleControlNames();

// Runs every rule over states. Controls missing from states count as
// unchecked, without an entry and enabled; targets are added when missing.
void ApplyControlRules(ControlStates &states);
