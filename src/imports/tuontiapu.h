#pragma once
// What the import commands of the journal window share: the cursor row,
// the journal's field sizes, the progress display, the import flag, and
// posting a batch with the cursor put where the batch says.
#include "imports/tuontiera.h"

#include "platform/system/tekstitiedosto.h"

#include <QList>
#include <memory>
#include <QString>
#include <optional>

#include "platform/forms/tilapaneelit.h"

class Kirjanpitoistunto;

// The order key of the journal window's cursor row; none on the new-row line
// or in an empty journal.
std::optional<qint64> KohdanAvain(Kirjanpitoistunto& istunto);
// The cursor row's Tositenumero as text ("" when there is no cursor row).
QString KohdanTositenumero(Kirjanpitoistunto& istunto);
// The open journal's text field sizes by field number (ordinal + 1), 0 for
// the other fields, as the readers take them.
QList<int> PvkLeveydet(Kirjanpitoistunto& istunto);

// The progress display of an import: the bar of panlEdistys at 0 % on
// light grey, the help text in panlOhje; on every way out the bar is off,
// the panel's colours are back and the help text is empty.
class TuontiEdistys {
public:
    explicit TuontiEdistys(const QString& ohje);
    ~TuontiEdistys();
    void Aseta(qint64 tehty, qint64 kaikki);
    TuontiEdistys(const TuontiEdistys&) = delete;
    TuontiEdistys& operator=(const TuontiEdistys&) = delete;

private:
    TilapaneelinTila ennen_;
};

// gPvkTuontiKaynnissa is -1 while rows are brought in, and back after.
class PvkTuontiKaynnissa {
public:
    PvkTuontiKaynnissa();
    ~PvkTuontiKaynnissa();
    PvkTuontiKaynnissa(const PvkTuontiKaynnissa&) = delete;
    PvkTuontiKaynnissa& operator=(const PvkTuontiKaynnissa&) = delete;

private:
    int ennen_;
};

// The batch of a reader, or its failure thrown as a Virhe carrying the
// message "Tiedostoa ... ei tuotu: rivi n: ...".
Tuontiera EraTaiVirhe(Lukutulos tulos);

// Posts the batch into the open journal and puts the journal window's
// cursor where the posting left the session's current row; the debit and
// credit panels follow an insert.
Kirjaustulos KirjaaJaSiirry(Kirjanpitoistunto& istunto, const Tuontiera& era);

// The last import's currency conversion (gRahaMuunnos): 0 none, 1 marks
// to euros, 2 euros to marks.
int RahaMuunnos();
void AsetaRahaMuunnos(int tapa);

// The bytes of a file; a file that cannot be read throws Virhe naming it.
QByteArray LueTuontitiedosto(const QString& polku);
// A file of an import read a line at a time, a piece of it in memory at
// once: the door asked and a file that cannot be read refused as
// LueTuontitiedosto does; the lines as their bytes, after a leading UTF-8
// byte-order mark.
class Tuontitiedosto {
public:
    explicit Tuontitiedosto(const QString& polku);
    ~Tuontitiedosto();
    Tuontitiedosto(const Tuontitiedosto&) = delete;
    Tuontitiedosto& operator=(const Tuontitiedosto&) = delete;
    // The lines; valid while this is.
    Tavurivit Rivit();
    // UTF-8 or the code page, told from the whole file.
    const TunnistettuKoodaus& Koodaus() const;

private:
    std::unique_ptr<Rivilukija> lukija_;
};
