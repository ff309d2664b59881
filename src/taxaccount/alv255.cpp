/*
 * Moves the accounts of an old VAT rate to 25,5 % in a period database and adds an account beside
 * each one for the old rate. LisaaALV255tilit gets the old rate from the grid through m_vanhaalv,
 * asks for confirmation, and checks a copy of the chart for numbers that are too long or already
 * taken. The listing built from that copy serves both the test run and the log. The writing
 * happens in one callback given to MuutaTilikausitietokantaa, which reads the chart anew, and the
 * log is written only after that has succeeded.
 */
#include "taxaccount/alv255.h"

#include "common/asetukset.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/db/tietue.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtilivarmuus.h"
#include "taxaccount/tilikaudenmuutos.h"
#include "vat/alvtunnushistoria.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The rate without its comma: it replaces the old rate inside account codes, and it is also the
// Koodi of the rate's row in ALVkannat, whose Prosentti is the number 25.5.
const QString kUusiKoodi = QStringLiteral("255");
// The general rate became 25,5 % on 1 September 2024: a re-coded account
// carried its old code up to the day before, and the months until then
// count at the old rate (alvtunnushistoria.h).
const QDate kVanhaKoodiAsti(2024, 8, 31);

bool numero(QChar c) { return c.isDigit(); }

// One pass from left to right: at each place the first pattern that stands
// there (with no digit against a digit at either end) is replaced; what was
// put in is not searched again.
QString korvaa(const QString& teksti, const std::vector<std::pair<QString, QString>>& korvaukset)
{
    QString tulos;
    // The loop has no step of its own: each turn either jumps past a replaced pattern or copies
    // one character, so it always advances.
    for (qsizetype i = 0; i < teksti.size();) {
        bool korvattu = false;
        for (const auto& [mika, milla] : korvaukset) {
            // An empty pattern would match at every place without moving i, and the loop would
            // never end.
            if (mika.isEmpty() || !QStringView(teksti).mid(i).startsWith(mika)) continue;
            const qsizetype loppu = i + mika.size();
            // Keeps a rate from being found inside a longer number: in "1240 Myynti 24%" the 24 of
            // 1240 stays and the one before the percent sign is replaced. The test applies only at
            // an end of the pattern that is itself a digit, so a pattern beginning with "ALV" is
            // not held back by a digit before it.
            if (numero(mika.front()) && i > 0 && numero(teksti[i - 1])) continue;
            if (numero(mika.back()) && loppu < teksti.size() && numero(teksti[loppu])) continue;
            tulos += milla;
            i = loppu;
            korvattu = true;
            // The first pattern that fits wins, so callers must list longer patterns before the
            // shorter ones they contain.
            break;
        }
        if (!korvattu) tulos += teksti[i++];
    }
    return tulos;
}

struct Tili {
    QString numero, alvtunnus, nimi;
};

std::vector<Tili> lueKartta(Tietokanta& db)
{
    std::vector<Tili> tilit;
    Tietue rs(db, QStringLiteral("Tilikartta"), TietueTyyppi::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        tilit.push_back({rs[QStringLiteral("Tilinumero")].toString(), rs[QStringLiteral("ALVtunnus")].toString(),
                         rs[QStringLiteral("Tilinnimi")].toString()});
    return tilit;
}

// An empty old rate would match every account, because every text ends in the empty string.
// LisaaALV255tilit therefore stops on an empty rate before calling this.
bool onVanha(const QString& alvtunnus, const QString& vanha) { return alvtunnus.trimmed().endsWith(vanha); }

QString rivi(const QString& numero, const QString& koodi, const QString& nimi)
{
    return QStringLiteral("  ") + va(numero, 8) + va(koodi, 8) + nimi;
}

}  // namespace

bool AlvKantaOnJoOlemassa(const std::vector<AlvKantaRivi>& rivit)
{
    for (const AlvKantaRivi& r : rivit) {
        const QString nykyinen = r.nykyinen.trimmed();
        for (const AlvKantaRivi& s : rivit) {
            // Blank cells are left out, otherwise a row without a present rate would match every
            // row without a new one. A row is also compared with itself.
            if (!nykyinen.isEmpty() && s.luotava.trimmed() == nykyinen) {
                MsgBox(QStringLiteral("On jo olemassa verokanta ") + nykyinen + QStringLiteral(".\nEn voi luoda sellaista uudelleen."));
                return true;
            }
        }
    }
    return false;
}

// With the rows 24 → 25,5 and 14 → blank the result is "24". Two filled new rates are refused,
// since one run handles one old rate. The result is also empty, with no message from here, when
// the row found has no present rate; the caller treats every empty result as a refusal.
QString m_vanhaalv(const std::vector<AlvKantaRivi>& rivit)
{
    if (AlvKantaOnJoOlemassa(rivit)) return QString();
    const AlvKantaRivi* loytynyt = nullptr;
    int maara = 0;
    for (const AlvKantaRivi& r : rivit) {
        if (r.luotava.trimmed().isEmpty()) continue;
        ++maara;
        // Points into the caller's vector. Once maara is known to be exactly 1, it is set and
        // refers to the only candidate.
        loytynyt = &r;
    }
    if (maara == 0) {
        MsgBox(QStringLiteral("Lisää 'Luotava uusi ALV' sarakkeeseen 25,5 sille riville, jossa 'Nykyinen ALV' sarassa on 24 "
                              "(tai se ALV kanta, jonka perusteella muodostetaan ALV 25,5% tilit)"),
               vbExclamation, QStringLiteral("EI LÖYDETTY LISÄTTÄVÄÄ ALV-KANTAA 25,5?"));
        return QString();
    }
    if (maara > 1) {
        MsgBox(QStringLiteral("Uusia ALV-kantoja on useampi. Korjaa ALV-kannnat taulua siten, että siellä on vain yksi "
                              "lisättävä 25.5% kannan mukainen uusi ALV 25,5 'Luotava uusi ALV' sarassa"));
        return QString();
    }
    return loytynyt->nykyinen.trimmed();
}

QString Alv255Nimi(const QString& nimi, const QString& vanha, bool poistaKanta)
{
    if (!poistaKanta) {
        // The number 24 is replaced whatever the old rate is, and the old rate is added as a
        // second pattern only when it differs. "Myynti ALV 24%" becomes "Myynti ALV 25,5%".
        std::vector<std::pair<QString, QString>> k{{QStringLiteral("24"), QStringLiteral("25,5")}};
        if (vanha != QStringLiteral("24")) k.push_back({vanha, QStringLiteral("25,5")});
        return korvaa(nimi, k);
    }
    std::vector<std::pair<QString, QString>> k;
    auto lisaa = [&k](const QString& kanta) {
        // These forms come before the bare ones so that "ALV 24%" shrinks to "ALV" as a whole. In
        // each template %1 is the place for the rate, and a percent sign without a digit after it
        // stays as text.
        for (const QString& m : {QStringLiteral("ALV%1%"), QStringLiteral("ALV %1%"), QStringLiteral("ALV%1 %"), QStringLiteral("ALV %1 %")})
            k.push_back({m.arg(kanta), QStringLiteral("ALV")});
        // The bare number comes last; if it were tried first, "24%" would leave its percent sign
        // behind.
        for (const QString& m : {QStringLiteral("%1%"), QStringLiteral("%1 %"), QStringLiteral("%1")})
            k.push_back({m.arg(kanta), QString()});
    };
    lisaa(QStringLiteral("24"));
    if (vanha != QStringLiteral("24")) lisaa(vanha);
    QString t = korvaa(nimi, k);
    // Taking a rate out of the middle leaves two spaces: "Myynti 24% kotimaa" would keep both of
    // its neighbours. A space left at the end, as in "Ostot 24%", is not removed here but when the
    // name is stored.
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}

// Every return before MuutaTilikausitietokantaa leaves the database unwritten, and each of them
// gives false. The order matters: the guards run before the test listing, so a test run reports
// the same obstacles as a real one.
bool LisaaALV255tilit(const QString& qop, const std::vector<AlvKantaRivi>& rivit, const Alv255Valinnat& v)
{
    const QString vanha = m_vanhaalv(rivit);
    if (vanha.isEmpty()) {
        MsgBox(QStringLiteral("Ei lisätty. Tarkista ALV-ruudukko"));
        return false;
    }
    if (MsgBox(QStringLiteral("Lisätään tileihin ALV 25,5% koodaukset vanhan ") + vanha + QStringLiteral(" ALV-koodin perusteella?"),
               vbYesNo | vbQuestion, QStringLiteral("LISÄTÄÄN ALV ") + vanha + QStringLiteral(" -> 25,5%")) != vbYes)
        return false;

    const QString kansio = QFileInfo(qop).absolutePath() + QLatin1Char('/');
    const QString eiVoi = QStringLiteral("~eivoilisata.txt");
    // An empty digit would give each new account its old number; the collision check below then
    // finds the account itself and refuses.
    const QString digit = v.numero.trimmed();

    // The whole change is worked out from the chart before anything is written.
    std::vector<Tili> tilit;
    {
        auto db = Tietokanta::Avaa(qop, true);
        tilit = lueKartta(*db);
    }
    // The pointers refer to elements of tilit, so that vector must not grow or be reordered from
    // here on.
    std::vector<const Tili*> vanhat;
    for (const Tili& t : tilit)
        if (onVanha(t.alvtunnus, vanha)) vanhat.push_back(&t);

    QString pitkat;
    // One more character is appended to each number, so five is the longest that may be extended:
    // "12345" passes and "123456" is listed. All the offenders are collected first, so the user
    // sees them in one go.
    for (const Tili* t : vanhat)
        if (t->numero.size() > 5) pitkat += t->numero + QLatin1Char('\t') + t->alvtunnus + QLatin1Char('\t') + t->nimi + kCrLf;
    if (!pitkat.isEmpty()) {
        se_NaytaTekstiTyotiedostona(kansio, eiVoi,
                                    QStringLiteral("Tilikartassa on yli 5 numeroisia tilejä, ei voi lisätä") + kCrLf + kCrLf +
                                        QStringLiteral("Tilinumero\tALVtunnus\tTilinnimi") + kCrLf + pitkat.chopped(2));
        MsgBox(QStringLiteral("Ei lisätty, yli 5 numeroisia ") + vanha + QStringLiteral(" koodattuja tilejä!"), vbExclamation,
               QStringLiteral("EI VOITU LISÄTÄ"));
        return false;
    }

    QHash<QString, const Tili*> numerot;
    // Holds the whole chart, not just the old-rate accounts, because any account may already
    // occupy a wanted number. Keys are trimmed to match the way new numbers are formed.
    for (const Tili& t : tilit) numerot.insert(t.numero.trimmed(), &t);
    QString tormays;
    for (const Tili* t : vanhat) {
        // For account 3000 and digit 5 this looks up "30005"; a number not in use gives a null
        // pointer.
        const Tili* toinen = numerot.value(t->numero.trimmed() + digit);
        if (!toinen) continue;
        if (tormays.isEmpty())
            tormays = QStringLiteral("Ei voitu muodostaa uusia tilejä lisäämällä numeroa ") + digit + kCrLf +
                      QStringLiteral("Valitse numeron ") + digit + QStringLiteral(" sijaan jokin muu numero välillä 1-9") + kCrLf +
                      QString(53, QLatin1Char('=')) + kCrLf;
        tormays += QStringLiteral("Tästä tilistä ei voi muodostaa uutta tiliä lisäämällä numeroa ") + digit +
                   QStringLiteral(" tilinumeron jatkeeksi") + kCrLf + rivi(t->numero, t->alvtunnus, t->nimi) + kCrLf +
                   QStringLiteral("koska se saisi tilinumeron ") + t->numero.trimmed() + digit +
                   QStringLiteral(", joka on jo käytössä tilillä:") + kCrLf + rivi(toinen->numero, toinen->alvtunnus, toinen->nimi) +
                   kCrLf + kCrLf;
    }
    if (!tormays.isEmpty()) {
        se_NaytaTekstiTyotiedostona(kansio, eiVoi, tormays.chopped(2));
        MsgBox(QStringLiteral("Ei lisätty, lisättävä numero ") + digit + QStringLiteral(" on jo käytössä!"), vbExclamation,
               QStringLiteral("EI VOITU LISÄTÄ NUMEROA ") + digit);
        return false;
    }

    QString runko = QStringLiteral("Tilikausitietokanta: ") + qop + kCrLf;
    // Two lines for each account: with digit 5, account 3000 coded "AB24" is listed as 3000 with
    // "AB255" and the new name, then as 30005 with "AB24" and the old name.
    for (const Tili* t : vanhat) {
        QString koodi = t->alvtunnus;
        koodi.replace(vanha, kUusiKoodi);
        runko += va(t->numero, 10) + va(koodi, 8) + Alv255Nimi(t->nimi, vanha, v.poistaKanta) + kCrLf;
        runko += va(t->numero.trimmed() + digit, 10) + va(t->alvtunnus, 8) + t->nimi + kCrLf;
    }
    const QString maara = QString::number(vanhat.size());

    // A test run ends here, before any write. It returns false, which tells the caller that the
    // chart has not changed.
    if (v.testi) {
        se_NaytaTekstiTyotiedostona(
            kansio, QStringLiteral("~testi255.txt"),
            QStringLiteral("Näin lisättäisiin ") + maara + QStringLiteral(" tiliä ") + kCrLf +
                QStringLiteral("(saat lisäyksen toimimaan ottamalla ruksin pois kohdasta [ ] Testaa, älä lisää vielä)") + kCrLf +
                runko.chopped(2));
        MsgBox(QStringLiteral("Testi tehty, ei lisätty.\nTilejä ") + maara +
                   QStringLiteral(" kpl\n\nSaat lisäyksen toimimaan ottamalla ruksin pois kohdasta\n[ ] Testaa, älä lisää vielä"),
               vbInformation, QStringLiteral("TESTI TEHTY - ") + maara + QStringLiteral(" tiliä lisättäisiin"));
        return false;
    }

    // Under the lock the chart is read again, so the change applies to what
    // the database holds; the guards above ran on the same rows unless
    // another workstation changed the chart in between, which the re-check refuses.
    const MuutoksenTunnus tunnus{9605, QStringLiteral("frmLisaaALVtilit"), QStringLiteral("LisaaALV255tilit")};
    QString kopio;
    const auto tulos = MuutaTilikausitietokantaa(qop, tunnus, [&](Tietokanta& db, QString& vaihe) {
        // Names the step under way: "6." is the re-coding of the old accounts, "7." the adding of
        // the new ones.
        vaihe = QStringLiteral("6.");
        // New accounts are gathered here and added only after the scan. They carry the old code,
        // so adding them during the loop could let it meet them and re-code them too.
        std::vector<Tili> lisattavat;
        QSet<QString> kaytossa;
        {
            Tietue rs(db, QStringLiteral("Tilikartta"));
            for (; !rs.Eof(); rs.MoveNext()) {
                // Done before the code is tested, so that the set covers every account in the
                // chart.
                kaytossa.insert(rs[QStringLiteral("Tilinumero")].toString().trimmed());
                const QString koodi = rs[QStringLiteral("ALVtunnus")].toString();
                if (!onVanha(koodi, vanha)) continue;
                const QString nro = rs[QStringLiteral("Tilinumero")].toString();
                const QString nimi = rs[QStringLiteral("Tilinnimi")].toString();
                lisattavat.push_back({nro.trimmed() + digit, koodi, nimi});
                QString uusi = koodi;
                uusi.replace(vanha, kUusiKoodi);
                // Records the code the account had before this edit, with its last day 31 August
                // 2024, in the same change as the re-coding itself.
                alvtunnushistoria::Kirjaa(db, nro, koodi, kVanhaKoodiAsti);
                rs.Edit();
                rs.AsetaArvo(QStringLiteral("ALVtunnus"), uusi);
                // The stored name is cut to 30 characters and then trimmed, whereas the listing
                // shows it uncut.
                rs.AsetaArvo(QStringLiteral("Tilinnimi"), Alv255Nimi(nimi, vanha, v.poistaKanta).left(30).trimmed());
                rs.Update();
            }
        }
        // The listing and the count shown to the user come from the earlier reading, so a
        // different number of accounts stops the run before any is added.
        if (lisattavat.size() != vanhat.size())
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilikartta muuttui tarkistuksen jälkeen."));
        vaihe = QStringLiteral("7.");
        Tietue rs(db, QStringLiteral("Tilikartta"));
        for (const Tili& t : lisattavat) {
            // Repeats the collision check against the numbers just read, since the first one used
            // the earlier copy.
            if (kaytossa.contains(t.numero))
                throw Virhe(virhe::KaksoisArvo, QStringLiteral("Tilinumero ") + t.numero + QStringLiteral(" on jo käytössä."));
            rs.AddNew();
            rs.AsetaArvo(QStringLiteral("Tilinumero"), t.numero);
            rs.AsetaArvo(QStringLiteral("ALVtunnus"), t.alvtunnus);
            rs.AsetaArvo(QStringLiteral("Tilinnimi"), t.nimi);
            rs.Update();
        }
        // The rate row is added only when the code is not there yet, so a database that already
        // knows 25,5 % does not get a second one.
        if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat WHERE Koodi = ?"), {kUusiKoodi}).toInt() == 0)
        {
            Tietue kannat(db, QStringLiteral("ALVkannat"));
            kannat.AddNew();
            kannat.AsetaArvo(QStringLiteral("Koodi"), kUusiKoodi);
            kannat.AsetaArvo(QStringLiteral("Prosentti"), 25.5);
            kannat.Update();
        }
    }, false, nullptr, &kopio);
    // Any other outcome ends without a log or a success message.
    if (tulos != MuutoksenTulos::Tehty) return false;

    // The time in the name, down to the second, keeps the logs of separate runs apart. The log is
    // written in any case; the option only decides whether it is opened.
    const QString loki = kansio + QStringLiteral("~lisatty255-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + QStringLiteral(".txt");
    se_KirjoitaTiedosto(loki, QStringLiteral("Lisätty ") + maara + QStringLiteral(" tiliä") + kCrLf + runko.chopped(2));
    if (v.naytaMuistiossa) se_NaytaTiedostoMuistiossa(loki);
    MsgBox(QStringLiteral("Lisätty ") + maara + QStringLiteral(" kpl tilejä tietokantaan ") + qop +
               QStringLiteral("\n\nSiirry päiväkirjan kirjaustilaan,\nsitten valitse työvaihe/tilinpäätösrungon muokkaus / muokkaa / "
                              "tarkista kartta ja runko\nja tarkista, että  lisätyt tilit mahtuvat tiliväleille.") +
               VarmuuskopioidenKertomus({kopio}),
           vbInformation, QStringLiteral("LISÄTTY ") + maara + QStringLiteral(" TILIÄ"));
    return true;
}
