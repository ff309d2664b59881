/*
 * Brings one bank statement into the open journal. The settings and tables are gathered first,
 * then LueTito turns the file into a batch, and KirjaaJaSiirry posts it. A failure in reading
 * throws before the posting starts, and bank accounts added on the way are saved only after the
 * posting has succeeded.
 */
#include "imports/titotuonti.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "imports/tuontiapu.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"
#include "vat/pvkloppu.h"

namespace {

// gVerkkotilioteLiitetaan is -1 while the statement is brought in.
struct Liitetaan {
    // This initializer runs before the constructor body, so it holds the value from before the -1.
    int ennen = gVerkkotilioteLiitetaan;
    Liitetaan() { gVerkkotilioteLiitetaan = -1; }
    ~Liitetaan() { gVerkkotilioteLiitetaan = ennen; }
};

}  // namespace

TitoLahto TitoLahtoPaivakirjasta(Kirjanpitoistunto& istunto)
{
    TitoLahto l;
    Tietokanta& db = istunto.db();
    const QString taulu = Lainaa(istunto.PvkTaulu());
    const auto vika = db.Rivit(QStringLiteral("SELECT Tositelaji FROM %1 ORDER BY %2 DESC LIMIT 1").arg(taulu, Lainaa(kRivijarjestys)));
    if (!vika.empty()) l.laji = vika.front()[0].toString();
    // Empty rows at the end are tidied away before the rows are written.
    const auto n = db.Rivit(QStringLiteral("SELECT Tositenumero FROM %1 WHERE Tositenumero IS NOT NULL OR Paivamaara IS NOT NULL "
                                           "OR Tositelaji IS NOT NULL OR Selite1 IS NOT NULL OR Selite2 IS NOT NULL OR "
                                           "Debet IS NOT NULL OR Kredit IS NOT NULL OR Summa IS NOT NULL ORDER BY %2 DESC LIMIT 1")
                                .arg(taulu, Lainaa(kRivijarjestys)));
    // A last non-empty row without a number gives 0, while a journal with no such row leaves the
    // field as TitoLahto sets it.
    if (!n.empty()) l.tositenumero = n.front()[0].isNull() ? 0 : n.front()[0].toLongLong();
    return l;
}

TitoLuku TuoTito(Kirjanpitoistunto& istunto, const QString& polku, TitoValinnat v, const TitoKysyja& kysy, int* vaihe)
{
    int ohi = 0;
    int& paikka = vaihe ? *vaihe : ohi;
    paikka = 9;
    // Only the word "poissa" on the first line turns this off; any other text leaves it on.
    v.dos = fe_LueEkaRivi(gTyoKansio + QStringLiteral("titodos.oma")).trimmed() != QStringLiteral("poissa");
    v.euroKausi = gRahayksikko == QStringLiteral("EURO");
    // Without a positive company rate, the rate the caller passed in `v` stays.
    if (gEuroKerroin > 0) v.euroKerroin = gEuroKerroin;
    const QList<int> koot = PvkLeveydet(istunto);
    // PvkLeveydet numbers fields from 1 and the k constants from 0, hence the + 1.
    v.selite1Koko = koot.value(kSelite1 + 1);
    v.selite2Koko = koot.value(kSelite2 + 1);
    v.laskuKoko = koot.value(kLaskunnumero + 1);

    Tuontitiedosto tiedosto(polku);
    const std::vector<TitoPankkitili> pankit = LueTitoPankit(TitoPankitTiedosto());
    const std::vector<TitoSelite> selitteet = LueTitoSelitteet(TitoSelitteetTiedosto());
    const TitoLahto lahto = TitoLahtoPaivakirjasta(istunto);

    // Lives to the end of the function, so the old value returns on an exception too. While it is
    // -1, the posting does not report accounts missing from the chart after a month run made
    // inside its transaction.
    Liitetaan liitetaan;
    TitoTulos tulos = LueTito(tiedosto.Rivit(), tiedosto.Koodaus(), polku, v, lahto, pankit, selitteet, kysy, &paikka);
    // `tulos` holds an error here, so this call does not return, and the std::get below finds a
    // TitoLuku.
    if (auto* e = std::get_if<TuontiVirhe>(&tulos)) (void)EraTaiVirhe(*e);  // throws naming the line
    TitoLuku luku = std::move(std::get<TitoLuku>(tulos));
    // The empty rows that the number query skipped are removed before the new ones are appended.
    luku.era.siivous = Loppusiivous::PoistaTyhjat;
    paikka = 24;
    KirjaaJaSiirry(istunto, luku.era);
    // The journal ends on the statement's last row.
    pvkloppu::SiirryViimeiselleRiville(istunto);
    if (luku.pankitMuuttuivat) TallennaTitoPankit(TitoPankitTiedosto(), luku.pankit);
    return luku;
}
