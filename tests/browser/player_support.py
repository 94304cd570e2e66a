"""Helpers of the book player tests: waiting for the player, reading which
spread it shows, and changing a book's documents the way an editor would
(the document, then data/documents.js again)."""

import json

READY = "return document.body.dataset.ready === 'true'"


def open_player(browser, book, page="main.html", query="", http=False):
    if http:
        browser.open_http(book, page, query)
    else:
        browser.open_file(book, page, query)
    browser.wait_for(READY, message="the player never got ready")


def sides(browser):
    """(left, right) page numbers of the shown spread, 0 for an empty side."""
    return tuple(browser.run("return [Number(document.body.dataset.left), Number(document.body.dataset.right)]"))


def wait_for_sides(browser, expected, timeout=10):
    try:
        browser.wait_for("return document.body.dataset.left === '%d' && document.body.dataset.right === '%d'"
                         " && !(window.quilloraPlayer.flip && window.quilloraPlayer.flip.getState() !== 'read')"
                         % expected, timeout)
    except AssertionError:
        raise AssertionError("the player shows %s, not %s" % (sides(browser), expected)) from None


def click(browser, selector):
    browser.run("document.querySelector(arguments[0]).click()", selector)


def write_document(book, relative, text):
    """Writes a document of the book and the documents script beside it."""
    path = book.path(relative)
    if text is None:
        path.unlink(missing_ok=True)
    else:
        path.write_text(text, encoding="utf-8")
    rewrite_documents_script(book)


def rewrite_documents_script(book):
    documents = {}
    for path in sorted(book.path("data").rglob("*.xml")):
        documents[path.relative_to(book.folder).as_posix()] = path.read_text(encoding="utf-8").removeprefix("\ufeff")
    text = json.dumps(documents, ensure_ascii=False).replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")
    book.path("data/documents.js").write_text("window.bookDocuments = " + text + ";\n", encoding="utf-8")


def line_document(root, lines):
    """A document as the program's line writers make it."""
    return "\ufeff" + "\r\n".join(['<?xml version = "1.0" encoding = "UTF-8"?>', "<%s>" % root] + lines
                                  + ["</%s>" % root]) + "\r\n"


def press_key(browser, key, selector=None):
    """Sends key to the focused element, after giving selector's element the
    focus when one is named."""
    if selector:
        browser.run("document.querySelector(arguments[0]).focus()", selector)
    browser.driver.switch_to.active_element.send_keys(key)


def wait_for_focus(test, browser, focused_script, expected, timeout=10):
    """Waits until focused_script says `expected` of the focused element;
    the test fails naming where the focus is instead."""
    try:
        browser.wait_until(lambda: browser.run(focused_script) == expected, timeout=timeout)
    except AssertionError:
        test.fail("the focus is on %s, not %s" % (browser.run(focused_script), expected))
