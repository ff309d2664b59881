/*
 * Gives the journal's import commands their common steps. Files are opened only after
 * TarkistaYrityksenTiedosto has been asked, a reader's failure becomes a Virhe, and KirjaaJaSiirry
 * posts a batch and then moves the window. The progress display and the import flag are held by
 * objects that put the earlier state back when they go out of scope, on exceptions too.
 */
#include "imports/tuontiapu.h"

#include "common/tiedostot.h"

#include "company/yritysovi.h"
#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "payments/subledger/reskontra.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/toiminnot.h"

#include <QFile>
#include <algorithm>

std::optional<qint64> KohdanAvain(Kirjanpitoistunto& istunto)
{
    const qint64 k = istunto.NykyinenRivi();
    if (k < 0 || !istunto.PvkAuki()) return std::nullopt;
    // The key is looked up in the table, so a current row that no longer exists there gives no
    // key.
    const QVariant v = istunto.db().Arvo(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                             .arg(Lainaa(kRivijarjestys), Lainaa(istunto.PvkTaulu())),
                                         {k});
    if (v.isNull()) return std::nullopt;
    return k;
}

QString KohdanTositenumero(Kirjanpitoistunto& istunto)
{
    const auto k = KohdanAvain(istunto);
    if (!k) return QString();
    return istunto.db()
        .Arvo(QStringLiteral("SELECT Tositenumero FROM %1 WHERE %2 = ?")
                  .arg(Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)),
              {*k})
        .toString();
}

QList<int> PvkLeveydet(Kirjanpitoistunto& istunto)
{
    // Index 0 stays unused: the field with ordinal j has its size at j + 1. Names are matched
    // without regard to case, and a field the table lacks keeps 0.
    QList<int> l(kPvkKenttia + 1, 0);
    for (const Kentta& k : istunto.db().Kentat(istunto.PvkTaulu()))
        for (int j = 0; j < kPvkKenttia; ++j)
            if (PvkKenttaNimet()[j].compare(k.nimi, Qt::CaseInsensitive) == 0) l[j + 1] = k.koko;
    return l;
}

// The panel's state is taken in the initializer list, before the body changes the colours; the
// destructor needs it.
TuontiEdistys::TuontiEdistys(const QString& ohje) : ennen_(TilapaneelinTiedot(panlEdistys))
{
    AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
    AsetaTilapaneelinVarit(panlEdistys, VbVari(0xC0C0C0), VbVari(0xFFFFFF));
    AsetaTilapaneeli(panlOhje, ohje, VbVari(0xC0C0C0), VbVari(0x000000));
}

void TuontiEdistys::Aseta(qint64 tehty, qint64 kaikki)
{
    // 50 rows of 200 give 25. With a total of zero the bar stays as it was, which also avoids
    // dividing by zero.
    if (kaikki > 0) AsetaTilapaneelinTaytto(panlEdistys, 1, int(std::clamp<qint64>(100 * tehty / kaikki, 0, 100)));
}

TuontiEdistys::~TuontiEdistys()
{
    AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
    AsetaTilapaneelinVarit(panlEdistys, ennen_.tausta, ennen_.edusta);
    AsetaTilapaneeli(panlOhje, QString());
}

// The earlier value is kept rather than assumed to be 0, so a guard inside another one leaves the
// flag at -1 when it ends.
PvkTuontiKaynnissa::PvkTuontiKaynnissa() : ennen_(gPvkTuontiKaynnissa) { gPvkTuontiKaynnissa = -1; }
PvkTuontiKaynnissa::~PvkTuontiKaynnissa() { gPvkTuontiKaynnissa = ennen_; }

Tuontiera EraTaiVirhe(Lukutulos tulos)
{
    if (const TuontiVirhe* v = std::get_if<TuontiVirhe>(&tulos)) throw Virhe(virhe::TyyppiEiSovi, v->Viesti());
    return std::move(std::get<Tuontiera>(tulos));
}

Kirjaustulos KirjaaJaSiirry(Kirjanpitoistunto& istunto, const Tuontiera& era)
{
    // Covers the window actions below as well as the posting, so the flag is still -1 while they
    // run.
    PvkTuontiKaynnissa kaynnissa;
    const Kirjaustulos t = KirjaaTuontiera(istunto, era);
    // KirjaaTuontiera has set the current row by now: the first inserted row after an insert, -1
    // after an append.
    SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(istunto.NykyinenRivi()));
    if (era.ennenAvainta) {
        SuoritaToiminto(QStringLiteral("PaivitaDebetGridi"), QString());
        SuoritaToiminto(QStringLiteral("PaivitaKreditGridi"), QString());
    }
    return t;
}

QByteArray LueTuontitiedosto(const QString& polku)
{
    // A file in another company's folder is read only by a user who may open that company.
    TarkistaYrityksenTiedosto(polku);
    return LueTiedostonTavut(polku, QStringLiteral("Tiedostoa %1 ei voi lukea.").arg(polku));
}

int RahaMuunnos() { return gRahaMuunnos; }
void AsetaRahaMuunnos(int tapa) { gRahaMuunnos = tapa; }

Tuontitiedosto::Tuontitiedosto(const QString& polku)
{
    TarkistaYrityksenTiedosto(polku);
    {
        QFile f(polku);
        // Opened only to get the system's reason into the message. The inner block closes the file
        // again before the reader is made.
        if (!f.open(QIODevice::ReadOnly))
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa %1 ei voi lukea: %2").arg(polku, f.errorString()));
    }
    lukija_ = std::make_unique<Rivilukija>(polku);
}

Tuontitiedosto::~Tuontitiedosto() = default;

Tavurivit Tuontitiedosto::Rivit()
{
    // The function holds a plain pointer to the one reader this object owns. Calling Rivit() again
    // does not start over: both functions advance the same reader.
    return [l = lukija_.get()](std::string_view& rivi) { return l->SeuraavaTavut(rivi); };
}

const TunnistettuKoodaus& Tuontitiedosto::Koodaus() const { return lukija_->Koodaus(); }
