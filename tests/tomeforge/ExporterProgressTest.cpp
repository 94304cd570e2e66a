// The exporters' progress steps: whatever total an export sets, the fraction
// its callback gets never passes 1, also when the steps outrun the total.
#include "BookFolder.h"
#include "ExportBook.h"

#include "QZEpubExport.h"
#include "QZLinuxPlatform.h"
#include "QZMOBIExport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

// The exporter with its step call open to the test.
template <typename Exporter>
class StepProbe : public Exporter
{
public:
    using Exporter::progressStep;
};

template <typename Exporter>
class ExporterProgressTest : public ::testing::Test
{
protected:
    void SetUp() override { setCurrentPlatform(&m_platform); }
    void TearDown() override { setCurrentPlatform(nullptr); }

    QZLinuxPlatform m_platform;
};

using Exporters = ::testing::Types<QZEpubExport, QZMOBIExport>;
TYPED_TEST_SUITE(ExporterProgressTest, Exporters);

TYPED_TEST(ExporterProgressTest, FractionStopsAtOneWhenTheStepsOutrunTheTotal)
{
    const fs::path book = freshFolder("book");
    writeBook(book);
    const fs::path out = freshFolder("out");
    StepProbe<TypeParam> exporter;
    exporter.setProgressCallback(recordFraction);
    // The export sets its total from the book, then stops (no template there).
    EXPECT_FALSE(exporter.exportBook(1, book.c_str(), out.c_str(), (out / "book").c_str()));
    fractions.clear();
    for (int i = 0; i < 30; ++i)
        exporter.progressStep("step");

    ASSERT_EQ(fractions.size(), 30u);
    EXPECT_GT(fractions.front(), 0.0f);
    EXPECT_LT(fractions.front(), 1.0f);
    for (size_t i = 1; i < fractions.size(); ++i) {
        EXPECT_GE(fractions[i], fractions[i - 1]) << i;
        EXPECT_LE(fractions[i], 1.0f) << i;
    }
    EXPECT_EQ(fractions.back(), 1.0f);
}

} // namespace
