/*
 * Resamples the JPG pictures of a folder to one width on worker threads and writes each as a
 * progressive JPEG. MakeMobileImages lists the pictures, then each worker takes the next index
 * from a shared atomic counter and calls MakeOne. MakeOne leases memory from the picture budget,
 * reads the picture at a reduced scale and resamples it. The workers and the calling thread share
 * a mutex and a condition variable: each picture and each finished worker notifies, and the caller
 * wakes at least every 50 ms to show progress and poll the cancel. The first failure stops the
 * other workers from starting new pictures.
 */
#include "publishing/MobileImages.h"

#include "book/ProgressSink.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/UsableCores.h"
#include "pages/ImageScaling.h"
#include "pages/JpegImage.h"
#include "pages/MemoryBudget.h"
#include "pages/PageFileMaker.h"
#include "pages/PagePictureReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

int MobileImageHeight(int width, int height, int targetWidth)
{
    // A zero or negative width gives height 0, which MakeOne raises to 1.
    if (width <= 0)
        return 0;
    // Example: a 3000 x 2000 picture at target width 800 gives 2000 / 3000 * 800 = 533.33, rounded
    // to 533.
    return int(RoundHalfEven(double(height) / width * targetWidth));
}

namespace {

bool MakeOne(const QString &source, const QString &target, int width, TMemoryBudget &budget, QString *error)
{
    // The earlier file of that name goes first, whatever happens to the new one.
    QFile::remove(target);
    // Decoded at a scale that leaves the resampler at least twice the width
    // to work from, so a poster-size page is never held whole.
    const int readWidth = 2 * width;
    const TPagePictureScale scale = ChoosePagePictureScale(source, readWidth, kMaxPagePixels);
    if (scale.Full.isEmpty()) {
        *error = "Cannot read the picture " + source;
        return false;
    }
    // The height comes from the picture's full size rather than the decoded one, so the aspect
    // ratio does not depend on the read scale.
    const int height = std::max(1, MobileImageHeight(scale.Full.width(), scale.Full.height(), width));
    const QSize size(width, height);
    // The lease covers the decoded picture, the resampler's working memory and the
    // 4-byte-per-pixel result, and is held until MakeOne returns. Example: 800 x 533 adds 4 * 800
    // * 533 = 1,705,600 bytes for the result.
    const TMemoryLease lease(budget, scale.Bytes + ScaleImageLanczos3Bytes(scale.Decoded, size) +
                                         4 * int64_t(width) * height);
    QImage picture = ReadPagePicture(source, readWidth, kMaxPagePixels, error);
    if (picture.isNull())
        return false;
    const QImage scaled = ScaleImageLanczos3(picture, width, height);
    picture = QImage();  // gone before the encoder takes its coefficients
    TJpegOptions options;
    options.Quality = 90;
    options.Progressive = true;
    // On failure the encoder's reason is kept and prefixed with the target's name.
    if (SaveJpegImage(scaled, target, options, error))
        return true;
    *error = "Cannot write " + target + ": " + *error;
    return false;
}

} // namespace

TMobileImagesResult MakeMobileImages(const QString &sourceFolder, const QString &targetFolder, int width, int threads,
                                     IProgress *progress, const QString &progressText)
{
    TMobileImagesResult result;
    const QString source = IncludeTrailingSlash(sourceFolder);
    const QString target = IncludeTrailingSlash(targetFolder);
    if (!QDir().mkpath(target)) {
        result.ErrorText = "Create directory error!\r\n\r\n\"" + target + "\"";
        return result;
    }
    QStringList names;
    // Only the folder's own files are taken, sorted by name, and links are skipped. The suffix
    // test ignores case, so ".JPG" counts but ".jpeg" does not.
    for (const QFileInfo &entry : QDir(source).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!entry.isSymLink() && entry.suffix().toUpper() == "JPG")
            names << entry.fileName();
    // Without pictures the result is empty and carries no error, though the target folder has been
    // created.
    if (names.isEmpty())
        return result;
    // A cancel that is already set stops the run before any thread starts.
    if (progress && progress->Cancelled()) {
        result.Cancelled = true;
        return result;
    }

    std::atomic<size_t> next{0};
    std::atomic<int> made{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    int finished = 0;
    QString firstError;
    // Example: threads 0 on 8 usable cores with 3 pictures gives 3 workers, so there are never
    // more workers than pictures.
    const int workerCount = std::min<int>(threads > 0 ? threads : UsableCores(), int(names.size()));
    ReturnFreeHeapMemory();
    auto work = [&] {
        while (!stop) {
            // The fetch-and-increment hands each index to exactly one worker, and an index past
            // the end ends that worker.
            const size_t index = next++;
            if (index >= size_t(names.size()))
                break;
            QString error;
            const bool ok = MakeOne(source + names[qsizetype(index)], target + names[qsizetype(index)], width,
                                    PictureMemoryBudget(), &error);
            // The lock guards firstError and finished and pairs with the caller's wait; made is
            // atomic because the caller reads it for the progress outside the lock.
            std::lock_guard<std::mutex> lock(mutex);
            if (ok) {
                ++made;
            } else if (firstError.isEmpty()) {
                // Only the first failure is kept. Setting stop lets the other workers finish the
                // picture under way and then leave.
                firstError = error;
                stop = true;
            }
            changed.notify_all();
        }
        // finished is counted under the lock, so the caller's check after its wait sees every
        // worker that has left.
        std::lock_guard<std::mutex> lock(mutex);
        ++finished;
        changed.notify_all();
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < workerCount; ++t)
        workers.emplace_back(work);

    // The calling thread keeps the display alive and takes the cancel.
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait ends on any notify or after 50 ms at most, so progress and the cancel are
            // handled even while a large picture takes long.
            changed.wait_for(lock, std::chrono::milliseconds(50));
            if (finished == workerCount)
                break;
        }
        if (progress) {
            // Example: 7 of 20 pictures made gives 7 * 100 / 20 = 35 percent, using integer
            // division.
            progress->ShowProgress(progressText, int(made * 100 / names.size()));
            if (progress->Cancelled()) {
                // A cancel only sets stop, so pictures already under way still finish and are
                // counted in Made.
                stop = true;
                result.Cancelled = true;
            }
        }
    }
    // Every worker has counted itself finished by now; join only waits for the threads to end.
    for (std::thread &w : workers)
        w.join();
    // What follows (the offline pages, the e-books) runs on this thread:
    // the pictures' threads' heaps give back what they held.
    ReturnFreeHeapMemory();
    result.Made = made;
    result.ErrorText = firstError;
    return result;
}
