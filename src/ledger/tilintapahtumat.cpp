/*
 * Gathers the journal rows that touch one account, keeps them packed in one byte buffer, and
 * writes them out as a small database file. LueTilinTapahtumat runs the query, keeps totals and
 * running balance in cents, and appends each row through Lisaa; operator[] and Arvo decode the
 * bytes again on request. The caption and the file are both made from that result. Background
 * writing goes through a single shared slot: a new write first waits for the one in it, and the
 * object owning the file waits too before the file goes.
 */
#include "ledger/tilintapahtumat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/tilinsaldot.h"
#include "ledger/paakirja.h"
#include "output/sivuajo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tyotiedostot.h"

#include <cmath>
#include <cstring>
#include <string>
#include <limits>
#include <memory>

namespace {
// The kind of a packed field: its first byte.
enum class Solu : char { Null, Kokonais, Reaali, Teksti, Tavut };

// Copies the value out because packed fields start at any byte offset, after one-byte kinds and
// texts of any length; reading through a cast pointer would need alignment the buffer does not
// give.
template <class T>
T lue(const char*& p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    p += sizeof x;
    return x;
}

// The field at `p` as the engine gives it; `p` moves past it.
QVariant puraKentta(const char*& p)
{
    const Solu laji = Solu(*p++);
    switch (laji) {
    case Solu::Kokonais: {
        const qint64 v = lue<qint64>(p);
        // Whole numbers are packed in 8 bytes whatever their size, so the narrower type is chosen
        // here: 1910 comes back as an int, 3000000000 as a qlonglong.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case Solu::Reaali: return QVariant(lue<double>(p));
    case Solu::Teksti:
    case Solu::Tavut: {
        const auto n = lue<quint32>(p);
        const char* alku = p;
        p += n;
        if (laji == Solu::Teksti) return QVariant(QString::fromUtf8(alku, qsizetype(n)));
        return QVariant(QByteArray(alku, qsizetype(n)));
    }
    case Solu::Null: break;
    }
    return QVariant();
}

// Moves `p` past the field at it.
void ohitaKentta(const char*& p)
{
    // The steps must match what Lisaa writes: the kind byte alone for a null, 8 more bytes for a
    // number, 4 more and then the text's own length for text and bytes. A new kind needs its case
    // here, in puraKentta and in Lisaa.
    switch (Solu(*p++)) {
    case Solu::Kokonais:
    case Solu::Reaali: p += 8; break;
    case Solu::Teksti:
    case Solu::Tavut: {
        const auto n = lue<quint32>(p);
        p += n;
        break;
    }
    case Solu::Null: break;
    }
}
}  // namespace

// A month of an ordinary account fits the first block; a large one grows it.
TilinTapahtumaRivit::TilinTapahtumaRivit() : tavut_(size_t(64) << 10) {}

void TilinTapahtumaRivit::Lisaa(qint64 avain, const Lukija& l, int eka, qint64 kumSaldo)
{
    // The row's place is kept as an offset, not a pointer, so it holds even when the growing
    // buffer moves. A null, a whole number and the text "1910" take 1 + 9 + 9 bytes, so a row
    // starting at 0 with just these would put the next at 19.
    const size_t alku = tavut_.Koko();
    const auto kirjoita = [&](const void* x, size_t n) { std::memcpy(tavut_.Lisaa(n), x, n); };
    const auto laji = [&](Solu s) { kirjoita(&s, 1); };
    for (int i = eka; i < eka + kPvkKenttia; ++i) {
        switch (l.Tyyppi(i)) {
        case Lukija::Laji::Null: laji(Solu::Null); break;
        case Lukija::Laji::Kokonaisluku: {
            const qint64 v = l.Kokonaisluku(i);
            laji(Solu::Kokonais);
            kirjoita(&v, sizeof v);
            break;
        }
        case Lukija::Laji::Reaaliluku: {
            const double v = l.Luku(i);
            laji(Solu::Reaali);
            kirjoita(&v, sizeof v);
            break;
        }
        case Lukija::Laji::Teksti:
        case Lukija::Laji::Tavut: {
            const bool teksti = l.Tyyppi(i) == Lukija::Laji::Teksti;
            // Holds the blob's bytes while the view `t` points into them; a temporary would be
            // gone before the copy.
            const QByteArray tavut = teksti ? QByteArray() : l.Arvo(i).toByteArray();
            const std::string_view t = teksti ? l.Utf8(i) : std::string_view(tavut.constData(), size_t(tavut.size()));
            const auto n = quint32(t.size());
            laji(teksti ? Solu::Teksti : Solu::Tavut);
            kirjoita(&n, sizeof n);
            kirjoita(t.data(), t.size());
            break;
        }
        }
    }
    paikat_.push_back({avain, kumSaldo, alku});
}

TilinTapahtuma TilinTapahtumaRivit::operator[](size_t i) const
{
    TilinTapahtuma t;
    t.avain = paikat_[i].avain;
    t.kumSaldo = paikat_[i].kumSaldo;
    const char* p = tavut_.Data() + paikat_[i].alku;
    for (QVariant& v : t.rivi) v = puraKentta(p);
    return t;
}

QVariant TilinTapahtumaRivit::Arvo(size_t i, int kentta) const
{
    const char* p = tavut_.Data() + paikat_[i].alku;
    // Fields have no index of their own, so those before `kentta` are stepped over, and a later
    // field costs more. `kentta` must stay below kPvkKenttia, or the walk runs into the next row.
    for (int k = 0; k < kentta; ++k) ohitaKentta(p);
    return puraKentta(p);
}

TilinTapahtumat LueTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili)
{
    TilinTapahtumat t;
    t.tili = tili;
    t.alkusaldo = SentitSuoraan(TilinAlkusaldo(istunto, tili));
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    // The order key is column 0, which shifts each journal field by one: hence the `+ 1` on the
    // field numbers below and the 1 given to Lisaa.
    Lukija r(istunto.db(),
             QStringLiteral("SELECT %1, %2 FROM %3 WHERE Debet = ?1 OR Kredit = ?1 ORDER BY %1")
                 .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu())),
             {tili});
    const std::string tiliUtf8 = tili.toStdString();
    qint64 saldo = t.alkusaldo;
    while (r.Seuraava()) {
        const qint64 sentit = SentitKaksDes(SoluEuroina(r.Arvo(kSumma + 1)));
        const bool debet = r.Utf8(kDebet + 1) == tiliUtf8;
        const bool kredit = r.Utf8(kKredit + 1) == tiliUtf8;
        // Each row counts once here, even one with the account on both sides, which adds to debit
        // and credit alike. From 100,00, a debit of 55,00 gives 155,00; a row of 20,00 on both
        // sides leaves 155,00, with debit 75,00, credit 20,00 and all rows 75,00.
        t.kaikki += sentit;
        if (debet) {
            t.debet += sentit;
            saldo += sentit;
        }
        if (kredit) {
            t.kredit += sentit;
            saldo -= sentit;
        }
        // Stored after both sides are applied, so the balance includes the row itself.
        t.rivit.Lisaa(r.Kokonaisluku(0), r, 1, saldo);
    }
    return t;
}

QString TilinTapahtumienOtsikko(const TilinTapahtumat& t)
{
    QString o = KielelleRuu(QStringLiteral("Tilin ")) + t.tili + KielelleRuu(QStringLiteral(" tapahtumat"));
    if (t.rivit.empty())
        return o;
    const QString raha = gRahayksikko.trimmed().compare(QStringLiteral("mk"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("mk")
                             : QStringLiteral("EUR");
    const auto summa = [&](qint64 c) { return SentitRyhmiteltyna(c) + QStringLiteral(" ") + raha; };
    return o + QStringLiteral(" - ") + QString::number(t.rivit.size()) + QStringLiteral(" riviä / ") +
           QStringLiteral("Debet  ") + summa(t.debet) + QStringLiteral("  /  ") + QStringLiteral("Kredit ") +
           summa(t.kredit) + QStringLiteral("  /  ") + QStringLiteral("erotus ") + summa(t.debet - t.kredit) +
           QStringLiteral("  /  ") + QStringLiteral("Rivit yht ") + summa(t.kaikki);
}

std::vector<Kentta> TapahtumatiedostonKentat(Kirjanpitoistunto& istunto)
{
    std::vector<Kentta> kentat;
    for (const QString& n : PvkKenttaNimet()) {
        Kentta k = istunto.db().KentanTiedot(istunto.PvkTaulu(), n);
        k.laskuri = false;  // a copy: the values as they are
        kentat.push_back(k);
    }
    // Text, because the balance is written already formatted with its digit groups.
    kentat.push_back({QStringLiteral("Kum saldo"), Kenttatyyppi::Teksti, 255});
    return kentat;
}

void KirjoitaTapahtumatiedosto(const std::vector<Kentta>& kentat, const TilinTapahtumat& t, const QString& polku)
{
    QStringList nimet, paikat;
    for (const Kentta& k : kentat) nimet << Lainaa(k.nimi);
    // The order key comes last, after the balance column; the values below are bound in this same
    // order.
    nimet << Lainaa(kRivijarjestys);
    for (int i = 1; i <= nimet.size(); ++i) paikat << QStringLiteral("?%1").arg(i);
    const QString lisays = QStringLiteral("INSERT INTO Tapahtumat (%1) VALUES (%2)")
                               .arg(nimet.join(QLatin1Char(',')), paikat.join(QLatin1Char(',')));

    auto db = Tietokanta::Muistiin();
    db->LuoTaulu(QStringLiteral("Tapahtumat"), kentat, true);
    {
        // The block ends the transaction before the database is copied to disk.
        Tapahtuma tx(*db);
        QVariantList arvot;
        for (const TilinTapahtuma& r : t.rivit) {
            arvot.clear();
            for (const QVariant& v : r.rivi) arvot << v;
            arvot << SentitRyhmiteltyna(r.kumSaldo) << r.avain;
            db->Suorita(lisays, arvot);
        }
        tx.Vahvista();
    }
    db->KopioiTiedostoon(polku);
}

namespace {
// Holds the latest background write until it has been waited for. Nothing locks it, so its callers
// belong on one thread.
std::unique_ptr<Sivuajo>& taustakirjoitus()
{
    static std::unique_ptr<Sivuajo> s;
    return s;
}
}  // namespace

void KirjoitaTapahtumatiedostoTaustalla(Kirjanpitoistunto& istunto, std::shared_ptr<const TilinTapahtumat> t,
                                        const QString& polku)
{
    OdotaTapahtumatiedostoa();
    // Read before the run starts, since the session's connection belongs to the calling thread;
    // the run itself gets copies and a share of the rows, and touches no session.
    auto kentat = TapahtumatiedostonKentat(istunto);
    // A failure is reported by the window thread, as the window's own are.
    auto ajo = std::make_unique<Sivuajo>(Ruutuvaihe{1070, QString(), QStringLiteral("Form_Load")});
    ajo->Aloita({.aja = [kentat = std::move(kentat), t = std::move(t), polku] {
        KirjoitaTapahtumatiedosto(kentat, *t, polku);
        return true;
    }});
    taustakirjoitus() = std::move(ajo);
}

void OdotaTapahtumatiedostoa()
{
    if (auto& s = taustakirjoitus()) {
        s->OdotaLoppua();
        // Emptying the slot makes a further wait return at once.
        s.reset();
    }
}

Tapahtumatiedosto::Tapahtumatiedosto(const QString& yrityskansio)
{
    const QString kansio = IlmanLoppuviivoja(yrityskansio);
    // Leftovers are cleared before this object's own file is made.
    SiivoaOrvotValiaikaiset(kansio);
    tiedosto_ = UusiTyotiedosto(kansio, QStringLiteral("~tapahtu.tmp"));
}

Tapahtumatiedosto::~Tapahtumatiedosto()
{
    // The body runs before the members are destroyed, so the write has ended by the time
    // `tiedosto_` removes its file.
    OdotaTapahtumatiedostoa();
}
