#include "common/kaannos.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/saie.h"
#include "platform/system/tekstitiedosto.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <cmath>

namespace {

const QString Moduuli = QStringLiteral("kieli");

// One loaded dictionary in memory: the entries in file order, then the texts
// added since loading. The two indexes give the first entry of a trimmed text
// and of its lower-case form, so a lookup finds the same entry a scan from
// the top would.
struct Sanakirja {
    QString polku{};                    // the file it was loaded from, where new texts go
    QStringList suomi{};                // field 1 as in the file
    QStringList kaannos{};              // field n + 1
    QHash<QString, int> tarkka{};       // trimmed Finnish text -> first entry
    QHash<QString, int> kirjainvapaa{}; // the same in lower case
    bool pois = true;                 // translation off (language 0, or never loaded)
    bool kirjoitusVirhe = false;      // an append failed since the last load: report it once

    void Lisaa(const QString& lahde, const QString& kohde)
    {
        const int i = int(suomi.size());
        suomi << lahde;
        kaannos << kohde;
        const QString avain = Trimmaa(lahde);
        if (!tarkka.contains(avain))
            tarkka.insert(avain, i);
        const QString pieni = avain.toLower();
        if (!kirjainvapaa.contains(pieni))
            kirjainvapaa.insert(pieni, i);
    }

    // Leading and trailing blanks removed (blanks only, as the dictionary's
    // own texts keep tabs and other marks).
    static QString Trimmaa(const QString& t)
    {
        qsizetype a = 0, b = t.size();
        while (a < b && t[a] == QLatin1Char(' '))
            ++a;
        while (b > a && t[b - 1] == QLatin1Char(' '))
            --b;
        return t.mid(a, b - a);
    }
};

// The dictionaries are shared by the window thread and the workers that
// write listings, and a language may change while a listing fills. One lock
// guards both: a lookup reads its dictionary and adds a new text to it under
// the lock; a load builds the new dictionary apart and swaps it in whole
// under the lock. Nothing is waited for while the lock is held: the append
// of a new text to the file, and the report of its failure (which a worker
// hands to the window thread and waits for, while the window thread
// translates the problem dialog), come after it is released.
struct Kieli {
    QString tiedosto;  // "kieliruu.csv" or "kielipap.csv"
    std::shared_ptr<Sanakirja> sanakirja = std::make_shared<Sanakirja>();  // under Tila::lukko
    // The loaded dictionary's off flag, set with each swap, so that a lookup
    // in Finnish (the common case) takes no lock.
    std::atomic<bool> pois{true};
};

struct Tila {
    std::mutex lukko;
    Kieli ruu{QStringLiteral("kieliruu.csv")};
    Kieli pap{QStringLiteral("kielipap.csv")};
    // Whether new texts go to the files: the dictionaries are the main
    // user's. Kept from the user the window thread last saw (at a load or a
    // lookup), so a worker reads no program global. Under lukko.
    bool lisataanTiedostoon = false;
};

Tila& tila()
{
    static Tila t;
    return t;
}

void Vaihda(Kieli& k, Sanakirja uusi)
{
    auto s = std::make_shared<Sanakirja>(std::move(uusi));
    const bool paakayttaja = gPaakayttaja;
    const std::lock_guard<std::mutex> l(tila().lukko);
    tila().lisataanTiedostoon = paakayttaja;
    k.pois.store(s->pois, std::memory_order_release);
    std::swap(k.sanakirja, s);
    // The old dictionary goes when the last lookup holding it is done.
}

QString SanakirjanPolku(const Kieli& k)
{
    return fe_apppath() + QLatin1Char('/') + k.tiedosto;
}

int KieliNumero(const QString& asetustiedosto)
{
    const double n = std::round(Val(fe_LueIni(asetustiedosto, QString(), QStringLiteral("KIELI"))));
    if (n < -32768 || n > 32767)
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Ylivuoto: kielen numero ") + QString::number(n));
    return int(n);
}

// The loading of both dictionaries. The new state is built apart and taken
// into use only when the whole file was read, so a failed load leaves the
// previous dictionary and language number.
void Lataa(Kieli& k, const QString& asetustiedosto, int& kieli, bool tulosteet)
{
    const QString polku = SanakirjanPolku(k);
    if (!QFileInfo::exists(polku))
        se_AsennaToimitettuTiedosto(k.tiedosto);
    if (!QFileInfo::exists(polku)) {
        MsgBox(KielelleRuu(QStringLiteral("Kieliversion sanastopaketti puuttuu.")) + QLatin1Char('\n') +
               KielelleRuu(QStringLiteral("Asenna ohjelma ensiasennuksena, jolloin myös sanastopaketti asentuu.")) +
               QLatin1Char('\n') +
               KielelleRuu(QStringLiteral(
                   "Ensiasennus ei tuhoa jo tehtyjä kirjanpitoja, vaan ne säilyvät entisellään.")));
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
    }
    const QStringList rivit = LueRivit(polku);
    const int n = KieliNumero(asetustiedosto);

    Sanakirja uusi;
    uusi.polku = polku;
    if (n != 0) {
        uusi.pois = false;
        uusi.suomi.reserve(rivit.size());
        uusi.kaannos.reserve(rivit.size());
        for (const QString& rivi : rivit)
            uusi.Lisaa(fe_CsvKentta(rivi, 1), n > 0 ? fe_CsvKentta(rivi, n + 1) : QString());
        if (tulosteet) {
            const QString tila = gTyoKansio.isEmpty() ? QString() : gTyoKansio + QStringLiteral("kielipap2.oma");
            gKaannaTilikartta = LomakkeenValintaruutu(tila, QStringLiteral("chkTK"), kKaannaTilikarttaOletus) ? -1 : 0;
            gKaannaTilirunko = LomakkeenValintaruutu(tila, QStringLiteral("chkTR"), kKaannaTilirunkoOletus) ? -1 : 0;
        }
    }
    Vaihda(k, std::move(uusi));
    kieli = n;
}

// A new text, already kept in memory in the dictionary `s`: appended to the
// dictionary file unless it holds a line break (it would split the file's
// entries). A text with ";" or a quote goes in as a quoted field, so it reads
// back whole. The dictionaries are the main user's, as every file companies
// are printed from (juurenkansiot.h): another user's new texts stay in
// memory (`lisataan` false). Called with no lock held.
void LisaaTiedostoon(Sanakirja& s, const QString& teksti, bool lisataan, long vaihe, const QString& rutiini)
{
    if (teksti.contains(QLatin1Char('\n')) || teksti.contains(QLatin1Char('\r')))
        return;
    if (!lisataan)
        return;
    // A dictionary file removed since loading is not made anew without its header.
    const QString& polku = s.polku;
    if (polku.isEmpty() || !QFileInfo::exists(polku))
        return;
    QString rivi = teksti;
    if (rivi.contains(QLatin1Char(';')) || rivi.contains(QLatin1Char('"')))
        rivi = QLatin1Char('"') + QString(rivi).replace(QLatin1String("\""), QLatin1String("\"\"")) +
               QLatin1Char('"');
    try {
        LisaaTekstia(polku, rivi + QStringLiteral("\r\n"));
    } catch (...) {
        // One report per load: a read-only data root must not bring one for every caption.
        {
            const std::lock_guard<std::mutex> l(tila().lukko);
            if (s.kirjoitusVirhe)
                return;
            s.kirjoitusVirhe = true;
        }
        se_KirjaaPoikkeus(std::current_exception(), vaihe, Moduuli, rutiini);
    }
}

QString Kaanna(Kieli& k, const QString& teksti, bool kirjainvapaa, long vaihe, const QString& rutiini)
{
    if (k.pois.load(std::memory_order_acquire))
        return teksti;
    const QString avain = Sanakirja::Trimmaa(teksti);
    if (avain.isEmpty())
        return teksti;  // nothing to translate, nothing worth collecting
    // The window thread tells who the user is; a worker goes by what it told last.
    const std::optional<bool> paakayttaja = OnSaie() ? std::nullopt : std::optional<bool>(gPaakayttaja);
    std::shared_ptr<Sanakirja> uudelle;  // the dictionary a new text went into
    bool lisataan = false;
    {
        const std::lock_guard<std::mutex> l(tila().lukko);
        if (paakayttaja)
            tila().lisataanTiedostoon = *paakayttaja;
        Sanakirja& s = *k.sanakirja;
        if (s.pois)
            return teksti;
        int i = s.tarkka.value(avain, -1);
        if (i < 0 && kirjainvapaa)
            i = s.kirjainvapaa.value(avain.toLower(), -1);
        if (i >= 0) {
            const QString& lahde = s.suomi[i];
            qsizetype valit = 0;
            while (valit < lahde.size() && lahde[lahde.size() - 1 - valit] == QLatin1Char(' '))
                ++valit;
            const QString tulos = s.kaannos[i] + QString(valit, QLatin1Char(' '));
            return Sanakirja::Trimmaa(tulos).isEmpty() ? teksti : tulos;
        }
        s.Lisaa(teksti, QString());
        uudelle = k.sanakirja;
        lisataan = tila().lisataanTiedostoon;
    }
    LisaaTiedostoon(*uudelle, teksti, lisataan, vaihe, rutiini);
    return teksti;
}

void KaannaCaption(QObject* o)
{
    bool on = false;
    const QString c = Caption(o, &on);
    if (on)
        AsetaCaption(o, KielelleRuu(c));
}

QString YrlucapPolku()
{
    return fe_apppath() + QStringLiteral("/yrlucap.tmp");
}

// The column captions of a grid: the bound data grid's columns, or the
// header of another table view.
void AsetaSarakeotsikko(QObject* grid, int sarake, const QString& teksti)
{
    if (auto* dg = qobject_cast<DataGrid*>(grid)) {
        if (sarake < dg->ColumnCount())
            dg->Columns(sarake).SetCaption(teksti);
    } else if (auto* tv = qobject_cast<QTableView*>(grid); tv && tv->model()) {
        tv->model()->setHeaderData(sarake, Qt::Horizontal, teksti);
    }
}

}  // namespace

void KieliAlustaRuu()
{
    Suojaa(3012, Moduuli, QStringLiteral("KieliAlustaRuu"), [] {
        Lataa(tila().ruu, fe_apppath() + QStringLiteral("/kieliruu.oma"), gNayttoKieli, false);
    });
}

void KielelleAlustaPap()
{
    Suojaa(3011, Moduuli, QStringLiteral("KielelleAlustaPap"), [] {
        const QString asetus = gTyoKansio.isEmpty() ? QString() : gTyoKansio + QStringLiteral("kielipap.oma");
        Lataa(tila().pap, asetus, gRaporttiKieli, true);
    });
}

QString KielelleRuu(const QString& teksti)
{
    return Kaanna(tila().ruu, teksti, false, 3009, QStringLiteral("KielelleRuu"));
}

QString KielellePap(const QString& teksti)
{
    return Kaanna(tila().pap, teksti, true, 3008, QStringLiteral("KielellePap"));
}

QString KielelleSuoRuu(const QString& teksti)
{
    Kieli& k = tila().ruu;
    if (k.pois.load(std::memory_order_acquire))
        return teksti;
    const std::lock_guard<std::mutex> l(tila().lukko);
    const Sanakirja& s = *k.sanakirja;
    if (s.pois)
        return teksti;
    const int i = int(s.kaannos.indexOf(teksti));
    if (i < 0 || s.suomi[i].isEmpty())
        return teksti;
    return s.suomi[i];
}

void KielelleFormi(QWidget* ikkuna)
{
    if (!ikkuna || tila().ruu.pois.load(std::memory_order_acquire))
        return;
    Suojaa(3007, Moduuli, QStringLiteral("KielelleFormi"), [&] {
        ikkuna->setWindowTitle(KielelleRuu(ikkuna->windowTitle()));
        for (const KontrolliTieto& k : Kontrollit(ikkuna)) {
            switch (k.laji) {
            case KontrolliLaji::Otsikko:
            case KontrolliLaji::Painike:
            case KontrolliLaji::Valintanappi:
            case KontrolliLaji::Kehys:
            case KontrolliLaji::Paneeli:
            case KontrolliLaji::Valikko: KaannaCaption(k.olio); break;
            case KontrolliLaji::Ruudukko:
                if (auto* dg = qobject_cast<DataGrid*>(k.olio))
                    for (int i = 0; i < dg->ColumnCount(); ++i)
                        dg->Columns(i).SetCaption(KielelleRuu(dg->Columns(i).Caption()));
                break;
            default: break;
            }
        }
    });
}

void YritysluetteloCaptionitTalteen(QWidget* formYritykset)
{
    Suojaa(9099, QString(), QStringLiteral("YritysluetteloCaptionitTalteen"), [&] {
        QStringList rivit;
        for (const KontrolliTieto& k : Kontrollit(formYritykset)) {
            if (k.laji == KontrolliLaji::Ruudukko)
                continue;
            bool on = false;
            const QString c = Caption(k.olio, &on);
            if (on)
                rivit << Lomakerivi(KontrollinNimi(k.olio), c);  // array members as name(index)
        }
        KirjoitaRivit(YrlucapPolku(), rivit);
    });
}

void YritysluetteloCaptionitPalauta(QWidget* formYritykset)
{
    Suojaa(9099, QString(), QStringLiteral("YritysluetteloCaptionitPalauta"), [&] {
        const QList<KontrolliTieto> kontrollit = Kontrollit(formYritykset);
        // A line without "=" or naming a control the list does not have is skipped.
        for (const LomakeRivi& r : LueLomaketila(YrlucapPolku()))
            for (const KontrolliTieto& k : kontrollit)
                if (k.laji != KontrolliLaji::Ruudukko && KontrollinNimi(k.olio) == r.avain) {
                    AsetaCaption(k.olio, r.arvo);
                    break;
                }
        formYritykset->setWindowTitle(QStringLiteral("TAMLOR KIRJANPITO - yritysluettelo"));
        if (QObject* grid = KontrolliOlio(formYritykset, QStringLiteral("gridYritykset"))) {
            AsetaSarakeotsikko(grid, 0, QStringLiteral("Yrityksen nimi"));
            AsetaSarakeotsikko(grid, 1, QStringLiteral("Hakemisto"));
        }
    });
}

void UnohdaSanakirjat()
{
    Vaihda(tila().ruu, Sanakirja{});
    Vaihda(tila().pap, Sanakirja{});
}
