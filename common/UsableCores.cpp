/*
 * Works out how many cores this process may use. It counts the cores in the affinity mask, or
 * falls back to hardware_concurrency when that fails. It then lowers the count to the cgroup CPU
 * quota when one is set. The quota comes from cgroup v2's cpu.max, first this process's own cgroup
 * and then the root, else from the v1 cfs files.
 */
#include "common/UsableCores.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <thread>

#include <sched.h>

namespace {

// Reads at most 256 bytes as Latin-1, trimmed; a file that cannot be opened gives an empty text,
// which callers take as "not there".
QString ReadSmallFile(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(256)).trimmed() : QString();
}

// The cgroup of this process: the v2 path of "0::/path" in /proc/self/cgroup.
QString OwnCgroupV2Path()
{
    // Lines read "hierarchy:controllers:path"; the v2 unified hierarchy has number 0 and no
    // controllers, hence the "0::" prefix.
    const QStringList lines = ReadSmallFile(QStringLiteral("/proc/self/cgroup")).split('\n');
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("0::")))
            return line.mid(3);
    return {};
}

int QuotaCores()
{
    const QString own = OwnCgroupV2Path();
    for (const QString &file : {QStringLiteral("/sys/fs/cgroup") + own + QStringLiteral("/cpu.max"),
                                QStringLiteral("/sys/fs/cgroup/cpu.max")}) {
        const QString text = ReadSmallFile(file);
        if (!text.isEmpty())
            return CoresOfCpuMax(text);
    }
    // No v2 file was readable: fall back to v1. A missing or non-numeric quota or period gives 0,
    // meaning no quota.
    bool quotaOk = false, periodOk = false;
    const long long quota = ReadSmallFile(QStringLiteral("/sys/fs/cgroup/cpu/cpu.cfs_quota_us")).toLongLong(&quotaOk);
    const long long period =
        ReadSmallFile(QStringLiteral("/sys/fs/cgroup/cpu/cpu.cfs_period_us")).toLongLong(&periodOk);
    return quotaOk && periodOk ? CoresOfCfsQuota(quota, period) : 0;
}

} // namespace

int CoresOfCfsQuota(long long quotaMicros, long long periodMicros)
{
    if (quotaMicros <= 0 || periodMicros <= 0)
        return 0;
    // Rounds up, with at least one core: quota 150000 over period 100000 gives (150000 + 99999) /
    // 100000 = 2, and 50000 over 100000 gives 1.
    return int(std::max<long long>(1, (quotaMicros + periodMicros - 1) / periodMicros));
}

int CoresOfCpuMax(const QString &cpuMax)
{
    const QStringList parts = cpuMax.simplified().split(' ');
    // "max" is cgroup v2's word for no limit; any text that is not exactly two words is also taken
    // as no quota.
    if (parts.size() != 2 || parts[0] == QLatin1String("max"))
        return 0;
    bool quotaOk = false, periodOk = false;
    const long long quota = parts[0].toLongLong(&quotaOk);
    const long long period = parts[1].toLongLong(&periodOk);
    return quotaOk && periodOk ? CoresOfCfsQuota(quota, period) : 0;
}

int UsableCores()
{
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cores = CPU_COUNT(&set);
    // An affinity call that fails or counts nothing falls back to the machine's core count.
    if (cores <= 0)
        cores = int(std::thread::hardware_concurrency());
    const int quota = QuotaCores();
    if (quota > 0)
        cores = std::min(cores, quota);
    // hardware_concurrency may give 0, so the result is clamped to 1.
    return std::max(cores, 1);
}
