#pragma once
// A bank statement file as a paged web page in the browser: a header from
// each statement's header record, the transactions with their messages, the
// balances and totals, at most 48 counted rows a page.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Writes the page of the statement lines through `ulos`, one page at a time
// (text as it goes into the file). Every text taken from the file is
// escaped for HTML. `nyt` dates the page ids.
void TitoHtmlSivut(const QStringList& rivit, const QDateTime& nyt, const std::function<void(const QString&)>& ulos);

// The file named by `polku` as "~" + its base name + ".htm" in the company
// folder, written whole or not at all, in ISO-8859-15 as the page declares
// (a character the code page lacks as a numeric reference). Returns the page's path.
QString KirjoitaTitoHtml(const QString& polku);

// Writes the page and opens it in the browser. Throws Virhe when the file cannot be read or the page written.
void TitoHtmlksi(const QString& polku);
