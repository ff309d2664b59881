#pragma once
// The merge of another dictionary into the current one: one language column
// of the imported file goes into a column of the current dictionary, over the
// old translations, only where one is missing, or as a new language.
//
// Both files have the dictionary layout: ";"-separated lines in the Windows
// code page, Finnish first, a header line of language names. Fields are read
// quote-aware and written quoted where they hold ";" or a quote, as the
// translation routines read them. Blank lines of the current dictionary are
// dropped and every line is written with as many fields as the widest one.
#include <QString>
#include <QStringList>

enum class Kielitapa { Korvaa, Taydenna, UusiKieli };

struct Kieliyhdistys {
    int lahde = 2;   // column of the imported language (2 = the first after Finnish)
    int kohde = 2;   // column to fill in the current dictionary (not used for a new language)
    Kielitapa tapa = Kielitapa::Taydenna;
    bool eiUusia = false;  // add no new Finnish words
};

// The merged lines of the current dictionary.
QStringList YhdistaSanastot(const QStringList& nykyinen, const QStringList& tuotava, const Kieliyhdistys& y);

// The languages after Finnish in a dictionary's header line (at most 20 for
// an imported file, up to the first empty name).
QStringList SanastonKielet(const QString& otsikkorivi, bool tuotava);

// Merges the file `tuotava` into `nykyinen` (a missing current dictionary
// starts as the header "Suomi"). The current file is replaced whole or not at
// all; a read or write failure throws Virhe naming the file.
void TuoSanasto(const QString& nykyinen, const QString& tuotava, const Kieliyhdistys& y);
