#pragma once
// Text for web pages written in Windows-1252: & < > and " escaped, so the
// result is safe in element text and in double-quoted attribute values, and
// every character the code page lacks written as a numeric reference.
#include <QString>

QString HtmlTeksti(const QString& t);
