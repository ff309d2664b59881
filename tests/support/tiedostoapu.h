#pragma once
// Whole files as bytes, for tests that compare what the program wrote with
// what they expect, byte for byte.
#include "platform/system/tyotiedostot.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void Kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray Lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The newest run's work file of the kind `laji` ("~alvtark.tmp" …) in the
// folder, as a path; "" when there is none.
inline QString UusinTyotiedosto(const QString& kansio, const QString& laji)
{
    for (const QFileInfo& f : QDir(kansio).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time))
        if (TyotiedostonLaji(f.fileName()) == laji) return f.absoluteFilePath();
    return QString();
}
