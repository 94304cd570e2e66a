#include "ui/ThemesTab.h"

#include <QComboBox>
#include <QVBoxLayout>

TThemesTab::TThemesTab(const ThemeRoots &roots, QWidget *parent)
    : QWidget(parent)
    , Roots(roots)
{
    auto *layout = new QVBoxLayout(this);
    cbxThemes = new QComboBox(this);
    layout->addWidget(cbxThemes);
    layout->addStretch();
    connect(cbxThemes, &QComboBox::activated, this, [this] { emit Changed(); });
}

void TThemesTab::LoadThemeList()
{
    cbxThemes->clear();
    const QString catalogue = ThemeCatalogueFile(Roots);
    for (int index = 0;; ++index) {
        const std::optional<ThemeEntry> entry = ReadThemeEntry(catalogue, index);
        if (!entry)
            break;
        cbxThemes->addItem(entry->Name, index);
    }
}

void TThemesTab::SelectTheme(int index)
{
    const int position = cbxThemes->findData(index);
    cbxThemes->setCurrentIndex(position < 0 ? 0 : position);
}

int TThemesTab::ThemeIndex() const
{
    return cbxThemes->currentData().toInt();
}

void TThemesTab::MarkThemeModified() {}

void TThemesTab::RefreshBackgroundPreview(const TThemeLook &) {}

bool TThemesTab::ApplyThemeEdits(const TThemeLook &) { return true; }
