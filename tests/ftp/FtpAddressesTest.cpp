/*
 * Table tests for the address helpers: cleaning a typed host, taking a folder name from a
 * directory listing line, deriving a web domain and the public address of an uploaded book, and
 * the order in which account fields are checked. Each row streams its input into the failure, so a
 * broken case shows which one it was.
 */
#include "publishing/FtpAddresses.h"

#include <gtest/gtest.h>

TEST(FtpAddresses, HostCleanUp)
{
    const struct { const char *typed, *host; } cases[] = {
        {"ftp://example.org/", "example.org"},
        {"example.org//", "example.org/"},       // one slash only
        {"xftp://example.org", "xftp://example.org"},  // the prefix only at the start
        {"127.0.0.1", "127.0.0.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanFtpHost(c.typed), c.host) << c.typed;
}

TEST(FtpAddresses, FolderNameFromListing)
{
    // The name is everything after the time or year column, with inner runs of blanks kept, so "My
    // Old  Books" keeps its double blank; a line with no columns comes back whole.
    const struct { const char *line, *name; } cases[] = {
        {"drwxr-xr-x   2 user  group   4096 Dec 13 23:48 books", "books"},
        {"drwxr-xr-x   2 user  group   4096 Dec 13 2025 My Old  Books", "My Old  Books"},
        {"drwxr-xr-x 2 u g 4096 Jan 1 10:00 a b c", "a b c"},
        {"nodelimiters", "nodelimiters"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FolderNameFromListing(c.line), c.name) << c.line;
}

TEST(FtpAddresses, WebDomainAndPublicationAddress)
{
    const struct { const char *http, *domain; } domains[] = {
        {"http://www.example.com", "example.com"},
        {"http://example.org", "example.org"},
        {"www.example.org/books", "example.org"},
        {"https://shop.example.org:8080/", "shop.example.org"},
        {"localhost", ""},
        {"", ""},
    };
    for (const auto &c : domains)
        EXPECT_EQ(WebDomainOf(c.http), c.domain) << c.http;

    // MakePublicationPath keeps only the part of the remote folder below the web root. From
    // "/example.com/public_html/books" everything up to public_html goes, which leaves books.
    // Backslashes count as separators, and an empty web address gives no address at all.
    const struct { const char *http, *remote, *url; } addresses[] = {
        {"http://www.example.com", "/example.com/public_html/books", "http://www.example.com/books/My_Book"},
        {"http://www.example.com", "", "http://www.example.com/My_Book"},
        {"http://www.example.com/", "books/", "http://www.example.com/books/My_Book"},
        {"http://www.example.com", "\\httpdocs\\books", "http://www.example.com/books/My_Book"},
        // a folder named like the top-level domain stays
        {"http://example.org", "/example.org/public_html/org/books", "http://example.org/org/books/My_Book"},
        {"http://example.org", "/org/", "http://example.org/org/My_Book"},
        {"", "/books", ""},
    };
    for (const auto &c : addresses)
        EXPECT_EQ(MakePublicationPath(c.http, c.remote, "My_Book"), c.url) << c.http << " " << c.remote;
}

TEST(FtpAddresses, FieldChecksInTheirOrder)
{
    // A complete account whose web address and remote folder are empty; the checks accept it and
    // report None.
    const TFtpAccount full{"L", "h", "21", "", "u", "p", ""};
    // Each row may clear several fields, but only the first failing field in the order Host, Port,
    // UserName, Password is reported, so clearing host, port and password reports Host.
    const struct {
        std::function<void(TFtpAccount &)> change;
        TFtpField field;
        const char *message;
    } cases[] = {
        {[](TFtpAccount &) {}, TFtpField::None, ""},
        {[](TFtpAccount &a) { a.HostAddress.clear(); a.Port.clear(); a.Password.clear(); }, TFtpField::Host,
         "Please enter Host Address."},
        {[](TFtpAccount &a) { a.Port.clear(); a.UserName.clear(); }, TFtpField::Port, "Please enter Port number."},
        {[](TFtpAccount &a) { a.Port = "2x"; }, TFtpField::Port, "Please enter Port number."},
        {[](TFtpAccount &a) { a.Port = "65536"; }, TFtpField::Port, "Please enter Port number."},
        {[](TFtpAccount &a) { a.Port = "0"; }, TFtpField::Port, "Please enter Port number."},
        {[](TFtpAccount &a) { a.Port = "65535"; a.UserName.clear(); a.Password.clear(); }, TFtpField::UserName,
         "Please enter User Name."},
        {[](TFtpAccount &a) { a.Password.clear(); a.Label.clear(); a.RemoteFolder = "x"; }, TFtpField::Password,
         "Please enter Password."},
    };
    // Each row starts from a fresh copy of full, so changes never pile up across rows.
    for (const auto &c : cases) {
        TFtpAccount a = full;
        c.change(a);
        // Port must be digits from 1 to 65535: "2x", "0" and "65536" fail, while "65535" passes
        // and the check moves on to UserName; Label and RemoteFolder are never checked.
        const TFtpFieldCheck check = ValidateFtpFields(a);
        EXPECT_EQ(check.Field, c.field) << c.message;
        EXPECT_EQ(check.Message, c.message);
    }
}
