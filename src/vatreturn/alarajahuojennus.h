#pragma once
// The small-business relief table "alvalara.oma" of the company folder:
// one row per year (the first row of a year counts) with the turnover, the
// tax and the relief amount of the return's lines 315-317.
#include <QString>
#include <QVariant>
#include <optional>

class Tietokanta;

// Opens the company's relief table, creating the file and the table when
// they are missing. Throws Virhe.
std::unique_ptr<Tietokanta> AvaaAlarajahuojennus(const QString& kansio);
QString AlarajahuojennusTaulu();

// The relief for the year's rules from the turnover and the tax typed in a
// row; nullopt when the rules leave the relief as it is. `yliRajan` is set
// when a turnover of 30000 or more was given from 2021 on. Throws Virhe
// when a needed cell is not a number.
std::optional<double> LaskeAlarajahuojennus(const QString& vuosi, const QVariant& liikevaihto, const QVariant& vero,
                                            bool* yliRajan = nullptr);
