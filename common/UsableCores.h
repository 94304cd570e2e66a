// How many processor cores this process may really use: the cores of its
// affinity mask (taskset, a container's cpuset), fewer when a cgroup CPU quota
// is set (a container limited to two CPUs' time on a larger machine). At
// least 1.
#pragma once

#include <QString>

int UsableCores();

// The whole cores a cgroup quota grants: "max 100000" (none) or "200000
// 100000" of cgroup v2's cpu.max, or v1's quota and period in microseconds.
// 0 when there is no quota; a partial core counts as one.
int CoresOfCpuMax(const QString &cpuMax);
int CoresOfCfsQuota(long long quotaMicros, long long periodMicros);
