#include "imports/yhdistapvk.h"

#include "common/luvut.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <cmath>

namespace {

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

std::vector<PvkRivi> LueLahdePaivakirja(const QString& polku, const QString& nimi)
{
    Tietokanta* db = nullptr;
    const auto oma = avaaLukien(polku, &db);
    QString taulu;
    for (const QString& t : db->Taulut())
        if (OnkoPaivakirja(t) && PvkNayttonimi(t) == nimi) {
            taulu = t;
            break;
        }
    if (taulu.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy.").arg(nimi));
    QStringList kentat;
    for (const QString& k : PvkKenttaNimet()) kentat << Lainaa(k);
    // All rows are read before any is written, so a journal merged into
    // itself is read as it was.
    std::vector<PvkRivi> rivit;
    for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                               .arg(kentat.join(QStringLiteral(", ")), Lainaa(taulu),
                                                    Lainaa(kRivijarjestys)))) {
        PvkRivi p;
        for (int i = 0; i < kPvkKenttia; ++i) p[i] = r[i];
        rivit.push_back(std::move(p));
    }
    return rivit;
}

Tuontiera YhdistettavaEra(const std::vector<PvkRivi>& rivit, const QString& polku, const YhdistaValinnat& v)
{
    Tuontiera era;
    era.lahde = QStringLiteral("päiväkirja");
    era.polku = polku;
    era.ennenAvainta = v.ennenAvainta;
    era.siivous = v.ennenAvainta ? Loppusiivous::Ei : Loppusiivous::PoistaTyhjatAinoakin;
    era.tahdet = true;
    era.syy = QStringLiteral("yhdistä päiväkirja");
    qint64 siirto = 0;
    if (v.tosnoMuutetaan && !rivit.empty())
        siirto = qint64(std::trunc(v.tosnoAlkaa - std::trunc(fe_yleisvalVariant(rivit.front()[kTositenumero]))));
    qint64 lahdeRivi = 0;
    for (const PvkRivi& r : rivit) {
        TuontiRivi t;
        t.rivi = r;
        t.lahdeRivi = ++lahdeRivi;
        if (siirto != 0 && !r[kTositenumero].isNull()) t.rivi[kTositenumero] = r[kTositenumero].toLongLong() + siirto;
        if (v.rahaMuunnos == 1 || v.rahaMuunnos == 2) {
            const double summa = fe_yleisvalVariant(r[kSumma]);
            t.rivi[kSelite2] = (fe_RahamaaraLuvusta(summa) + (v.rahaMuunnos == 2 ? QStringLiteral(" euro")
                                                                                 : QStringLiteral(" mk")))
                                   .left(30);
            const double uusi = v.rahaMuunnos == 2 ? summa * v.kerroin : summa / v.kerroin;
            t.rivi[kSumma] = yleisVal(fe_RahamaaraLuvusta(uusi));
        }
        era.rivit.push_back(std::move(t));
    }
    return era;
}
