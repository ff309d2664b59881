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

// An executable shell script named `nimi` in the folder (made when missing),
// for tests of where programs are looked for; its path.
inline QString SuoritettavaSkripti(const QString& kansio, const QString& nimi)
{
    QDir().mkpath(kansio);
    const QString polku = kansio + QLatin1Char('/') + nimi;
    QFile f(polku);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return polku;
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
