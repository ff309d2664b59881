/*
 * Builds a Tuontiera batch from a journal of another period, or of the open one, without writing
 * anything itself. A source is opened through avaaLukien and its table found by display name. The
 * rows then pass in stored order through Yhdistys::Lisaa, which shifts the voucher number,
 * converts the amount and packs the row. One YhdistettavaEra takes rows already held as variants,
 * the other reads them straight from the database. The order matters, because the first row fixes
 * the number shift for the rest.
 */
#include "imports/yhdistapvk.h"

#include "common/luvut.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "journal/pvkarvot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"
#include "platform/db/virhe.h"

#include <QUtf8StringView>
#include <array>
#include <cmath>
#include <string>

namespace {

// Sets *db in both cases. A null return is not a failure: it means the session's own connection is
// lent. Otherwise the caller owns the connection and must keep the returned pointer as long as it
// uses *db.
std::unique_ptr<Tietokanta> avaaLukien(const QString& polku, Tietokanta** db)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku)) {
        *db = &i->db();
        return nullptr;
    }
    std::unique_ptr<Tietokanta> oma = Tietokanta::Avaa(polku, true);
    *db = oma.get();
    return oma;
}

}  // namespace

QStringList LahdePaivakirjat(const QString& polku)
{
    Tietokanta* db = nullptr;
    const auto oma = avaaLukien(polku, &db);
    QStringList nimet;
    for (const QString& t : db->Taulut())
        if (OnkoPaivakirja(t)) nimet << PvkNayttonimi(t);
    return nimet;
}

namespace {

// The source journal's table in `db`; throws Virhe when there is none.
QString lahdeTaulu(Tietokanta& db, const QString& nimi)
{
    for (const QString& t : db.Taulut())
        if (OnkoPaivakirja(t) && PvkNayttonimi(t) == nimi) return t;
    throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy.").arg(nimi));
}

// Fields are selected by name in the order of PvkKenttaNimet, so result column i is field i
// whatever the column order of the source table.
QString lahdeKysely(const QString& taulu)
{
    QStringList kentat;
    for (const QString& k : PvkKenttaNimet()) kentat << Lainaa(k);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(kentat.join(QStringLiteral(", ")), Lainaa(taulu), Lainaa(kRivijarjestys));
}

// The batch being made: each source row, as typed values, shifted and
// converted and packed.
class Yhdistys {
public:
    Yhdistys(const QString& polku, const YhdistaValinnat& v) : v_(v)
    {
        era.lahde = QStringLiteral("päiväkirja");
        era.polku = polku;
        era.ennenAvainta = v.ennenAvainta;
        era.siivous = v.ennenAvainta ? Loppusiivous::Ei : Loppusiivous::PoistaTyhjatAinoakin;
        era.tahdet = true;
        era.syy = QStringLiteral("yhdistä päiväkirja");
    }
    // Row `arvot` of the source (its values valid meanwhile).
    void Lisaa(PvkArvot arvot)
    {
        const PvkArvo& nro = arvot[kTositenumero];
        // Only the first row sets the shift. With tosnoAlkaa 500 and a first number 101 it is 399,
        // so 101, 103, 103 become 500, 502, 502.
        if (lahdeRivi_ == 0 && v_.tosnoMuutetaan) {
            const double eka = nro.laji == PvkArvo::Laji::Kokonaisluku ? double(nro.kokonais)
                                                                        : fe_yleisvalVariant(PvkArvoVarianttina(nro));
            siirto_ = qint64(std::trunc(v_.tosnoAlkaa - std::trunc(eka)));
        }
        // A zero shift leaves the number in the type it had, and an empty number stays empty.
        if (siirto_ != 0 && nro.laji != PvkArvo::Laji::Null) {
            const qint64 n = nro.laji == PvkArvo::Laji::Kokonaisluku ? nro.kokonais
                                                                      : PvkArvoVarianttina(nro).toLongLong();
            // `nro` refers to this same element, so the old number has to be in `n` before the
            // element is cleared.
            arvot[kTositenumero] = PvkArvo();
            arvot[kTositenumero].laji = PvkArvo::Laji::Kokonaisluku;
            arvot[kTositenumero].kokonais = n + siirto_;
        }
        // The old amount goes into Selite2, replacing its text, before kSumma is overwritten. 100
        // euros give 594.573 marks, and the result goes through its money text and back, so the
        // stored number is the one that text shows.
        if (v_.rahaMuunnos == 1 || v_.rahaMuunnos == 2) {
            const double summa = fe_yleisvalVariant(PvkArvoVarianttina(arvot[kSumma]));
            TekstinUtf8((fe_RahamaaraLuvusta(summa) + (v_.rahaMuunnos == 2 ? QStringLiteral(" euro") : QStringLiteral(" mk")))
                            .left(30),
                        selite2_);
            arvot[kSelite2] = PvkArvo::TekstiArvo(selite2_);
            const double uusi = v_.rahaMuunnos == 2 ? summa * v_.kerroin : summa / v_.kerroin;
            arvot[kSumma] = PvkArvo();
            arvot[kSumma].laji = PvkArvo::Laji::Luku;
            arvot[kSumma].luku = yleisVal(fe_RahamaaraLuvusta(uusi));
        }
        // Source rows are numbered from 1. The increment also ends the first-row case above, so it
        // has to come after that test.
        era.pakatut.LisaaArvot(arvot, ++lahdeRivi_);
    }
    Tuontiera era;

private:
    // Held by reference: the options must outlive this object.
    const YhdistaValinnat& v_;
    qint64 siirto_ = 0;
    qint64 lahdeRivi_ = 0;
    // A member rather than a local, so the text still exists when LisaaArvot packs the row.
    std::string selite2_;
};

}  // namespace

std::vector<PvkRivi> LueLahdePaivakirja(const QString& polku, const QString& nimi)
{
    Tietokanta* db = nullptr;
    const auto oma = avaaLukien(polku, &db);
    const QString taulu = lahdeTaulu(*db, nimi);
    // All rows are read before any is written, so a journal merged into
    // itself is read as it was.
    std::vector<PvkRivi> rivit;
    for (const QVariantList& r : db->Rivit(lahdeKysely(taulu))) {
        PvkRivi p;
        for (int i = 0; i < kPvkKenttia; ++i) p[i] = r[i];
        rivit.push_back(std::move(p));
    }
    return rivit;
}

Tuontiera YhdistettavaEra(const std::vector<PvkRivi>& rivit, const QString& polku, const YhdistaValinnat& v)
{
    Yhdistys y(polku, v);
    // One buffer for each field, so converting one field cannot overwrite the text of another
    // before Lisaa has packed the row.
    std::array<std::string, kPvkKenttia> tekstit;
    for (const PvkRivi& r : rivit) {
        PvkArvot a;
        for (int i = 0; i < kPvkKenttia; ++i) a[size_t(i)] = PvkArvoVariantista(r[i], tekstit[size_t(i)]);
        y.Lisaa(a);
    }
    // A member of a local object is not moved implicitly; without std::move the whole batch would
    // be copied.
    return std::move(y.era);
}

Tuontiera YhdistettavaEra(const QString& polku, const QString& nimi, const YhdistaValinnat& v)
{
    Tietokanta* db = nullptr;
    // Declared before the reader, and so destroyed after it: the connection outlives the statement
    // that uses it.
    const auto oma = avaaLukien(polku, &db);
    const QString taulu = lahdeTaulu(*db, nimi);
    Yhdistys y(polku, v);
    // Every row is packed before any is written, so a journal merged into
    // itself is read as it was.
    Lukija l(*db, lahdeKysely(taulu));
    PvkArvot a;
    // Holds the values that have no plain typed form. `muu` points into this array, so it must
    // stay in place until Lisaa has packed the row; the next row reuses the slots.
    std::array<QVariant, kPvkKenttia> muut;
    while (l.Seuraava()) {
        for (int i = 0; i < kPvkKenttia; ++i) {
            PvkArvo& x = a[size_t(i)];
            // Starts each field afresh, so nothing of the previous row remains; the Null case
            // relies on this.
            x = PvkArvo();
            switch (l.Tyyppi(i)) {
            case Lukija::Laji::Null: break;
            case Lukija::Laji::Kokonaisluku:
                x.laji = PvkArvo::Laji::Kokonaisluku;
                x.kokonais = l.Kokonaisluku(i);
                break;
            case Lukija::Laji::Reaaliluku:
                x.laji = PvkArvo::Laji::Luku;
                x.luku = l.Luku(i);
                break;
            case Lukija::Laji::Teksti: {
                const std::string_view t = l.Utf8(i);
                // Text the database holds is bound as it lies; one that is
                // not valid UTF-8 goes as the text it reads as.
                if (QUtf8StringView(t).isValidUtf8()) {
                    x = PvkArvo::TekstiArvo(t);
                } else {
                    muut[size_t(i)] = l.Arvo(i);
                    x.laji = PvkArvo::Laji::Muu;
                    x.muu = &muut[size_t(i)];
                }
                break;
            }
            case Lukija::Laji::Tavut:
                muut[size_t(i)] = l.Arvo(i);
                x.laji = PvkArvo::Laji::Muu;
                x.muu = &muut[size_t(i)];
                break;
            }
        }
        y.Lisaa(a);
    }
    return std::move(y.era);
}
