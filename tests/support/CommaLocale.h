// A locale whose decimal separator is a comma, for the tests that number
// texts are written and read the same whatever locale the program runs
// under. scripts/install-deps generates it; a machine without it fails these
// tests instead of quietly testing a dot locale.
#pragma once

#include <clocale>
#include <string>

inline constexpr const char *kCommaLocale = "de_DE.UTF-8";

// Puts one locale category under the comma locale while it lives; Active()
// tells whether it could, the destructor puts the category back.
class CommaLocaleScope
{
public:
    explicit CommaLocaleScope(int category) : m_category(category)
    {
        const char *old = std::setlocale(category, nullptr);
        m_saved = old ? old : "C";
        m_active = std::setlocale(category, kCommaLocale) != nullptr;
    }
    ~CommaLocaleScope() { std::setlocale(m_category, m_saved.c_str()); }
    CommaLocaleScope(const CommaLocaleScope &) = delete;
    CommaLocaleScope &operator=(const CommaLocaleScope &) = delete;

    bool Active() const { return m_active; }
    static std::string Missing()
    {
        return std::string("the locale ") + kCommaLocale + " is not installed: run scripts/install-deps";
    }

private:
    int m_category;
    std::string m_saved;
    bool m_active = false;
};
