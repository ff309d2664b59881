/*
 * Decides who may start the program, and keeps the main password and the named users' passwords in
 * two files of the data root. A login reads the settings first, then the main line, and asks for a
 * name and password when a main password is set; the answer is checked against that line or the
 * user list. Both files pass through one line reader, and each line is then recognised as hashed
 * or scrambled, so the two forms can stand side by side in the user list. Nothing is cached
 * between calls, so a saved change counts from the next check. A successful login leaves its
 * result in gPaakayttaja and gKayttajanimi.
 */
#include "company/kirjautuminen.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/yritysovi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <sodium.h>

namespace {

// The password files are written only here, in their own scope (yritysovi.h).
void KirjoitaSalasanatiedosto(const QString& polku, const QByteArray& tavut)
{
    // A named object, so that it lives until the write below has returned; a temporary would end
    // before it.
    const OmanTiedostonKirjoitus oma(polku);
    KirjoitaTavut(polku, tavut);
}

// libsodium's Argon2 hash strings begin with this text, which is how a hashed line is told from a
// scrambled one.
const QLatin1String kTiivisteenAlku("$argon2");

bool AlustaSodium()
{
    // The static runs sodium_init once and keeps the answer. The library returns 1 when it was
    // already initialised, so anything from 0 up counts as success.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Reads a file into lines without their endings. A missing file gives no lines, so a data root
// without a user list simply has no named users.
QList<QByteArray> TiedostonRivit(const QString& polku)
{
    QList<QByteArray> rivit;
    if (!QFileInfo(polku).isFile())
        return rivit;
    const OmanTiedostonLuku oma(polku);
    QByteArray tavut = LueTavut(polku);
    // Both line endings are accepted: "a\r\nb\r\n" becomes "a\nb\n" and splits into "a", "b" and
    // an empty tail, which is dropped below. An empty file gives an empty list in the same way.
    tavut.replace("\r\n", "\n");
    rivit = tavut.split('\n');
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();
    return rivit;
}

QByteArray Tiedostoksi(const QList<QByteArray>& rivit)
{
    QByteArray tavut;
    for (const QByteArray& r : rivit)
        tavut += r + "\r\n";
    return tavut;
}

// A user line in either form, read into name and hash or scrambled password.
struct Kayttajarivi {
    QString nimi;
    QString tiiviste;      // hashed form
    QString vanhaSalasana; // earlier, scrambled form
    bool vanha = false;
};

// Looks for the hashed form first, as plain text with a hash after the first "=". Anything else is
// unscrambled, so with wrong scrambler values an old line still gives a name and password, but
// meaningless ones.
Kayttajarivi JaaKayttajarivi(const QByteArray& rivi, const KirjautumisArvot& arvot)
{
    Kayttajarivi k;
    const QString selva = PuraKoodisivulta(rivi);
    const int yhtasuuri = selva.indexOf(QLatin1Char('='));
    if (yhtasuuri >= 0 && OnTiiviste(selva.mid(yhtasuuri + 1))) {
        k.nimi = selva.left(yhtasuuri);
        k.tiiviste = selva.mid(yhtasuuri + 1);
        return k;
    }
    const QString purettu = PuraRivi(rivi, arvot);
    // The first "=" ends the name, so a password may hold more of them: "a=b=c" gives the name "a"
    // and the password "b=c". Without "=" the whole text is the name and the password is empty.
    const int p = purettu.indexOf(QLatin1Char('='));
    k.vanha = true;
    k.nimi = p >= 0 ? purettu.left(p) : purettu;
    k.vanhaSalasana = p >= 0 ? purettu.mid(p + 1) : QString();
    return k;
}

QByteArray UusiKayttajarivi(const QString& nimi, const QString& tiiviste)
{
    return Koodaa(nimi + QLatin1Char('=') + tiiviste);
}

// The stored main line: its kind and, for the earlier form, the unscrambled
// password. `vioittunut`: the file cannot be read as a main-password file.
struct PaaTieto {
    // Stays at Asetettu for a hash, a scrambled password and a damaged file alike, so vioittunut
    // has to be looked at before tila is relied on.
    PaaSalasananTila tila = PaaSalasananTila::Asetettu;
    QString tiiviste;
    QString vanhaSalasana;
    bool vanha = false;
    bool vioittunut = false;
};

// A password as typed holds no control character; an unscrambled line that
// does is some other file's bytes.
bool KelpaaSalasanaksi(const QString& salasana)
{
    if (salasana.isEmpty()) return false;
    for (const QChar c : salasana)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

// The main-password file is one line, as its routines write it: the start
// value, the no-password marker, a hash, or (the earlier form) a scrambled
// password. An empty file, a blank first line, further lines with text in
// them (a frame, a document, a list written over it) or an earlier-form line
// that unscrambles to no password a user could type make it damaged: it
// opens the program to nobody, the main user included, so a file written
// over by mistake never lets anyone in without a password.
PaaTieto LuePaaRivi(const KirjautumisArvot& arvot)
{
    PaaTieto t;
    const QList<QByteArray> rivit = TiedostonRivit(PaaSalasanaTiedosto());
    const QByteArray rivi = rivit.isEmpty() ? QByteArray() : rivit.first();
    bool muitaRiveja = false;
    for (qsizetype i = 1; i < rivit.size(); ++i)
        if (!rivit[i].trimmed().isEmpty()) muitaRiveja = true;
    if (rivi.trimmed().isEmpty() || muitaRiveja) {
        t.vioittunut = true;
        return t;
    }
    // The plain forms are tried before unscrambling, because unscrambling gives some text for
    // every line and cannot itself tell that the line was plain.
    const QString selva = PuraKoodisivulta(rivi);
    if (selva.trimmed() == arvot.aloitusarvo) {
        t.tila = PaaSalasananTila::Aloitusarvo;
    } else if (selva == arvot.eiSalasanaa) {
        t.tila = PaaSalasananTila::EiSalasanaa;
    } else if (OnTiiviste(selva)) {
        t.tiiviste = selva.trimmed();
    } else {
        t.vanha = true;
        t.vanhaSalasana = PuraRivi(rivi, arvot);
        // The no-password marker may itself have been stored scrambled. Finding it here also shows
        // that the scrambler values fit this file.
        if (t.vanhaSalasana == arvot.eiSalasanaa)
            t.tila = PaaSalasananTila::EiSalasanaa;
        else if (!KelpaaSalasanaksi(t.vanhaSalasana))
            t.vioittunut = true;
    }
    return t;
}

// Rewrites both login files in the hashed form: every scrambled password is
// hashed, the start value and the no-password marker stay plain. Each file is
// replaced atomically; the user list first, so a failure in between leaves a
// main file that is still readable in its earlier form.
void SiirraTiivisteisiin(const KirjautumisArvot& arvot)
{
    // To be called only once the scrambler values have been proved right: with wrong ones the
    // meaningless unscrambled texts would be hashed over the real passwords, and those could not
    // be recovered.
    QList<QByteArray> uudet;
    bool muuttui = false;
    for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto())) {
        const Kayttajarivi k = JaaKayttajarivi(rivi, arvot);
        if (k.vanha) {
            uudet << UusiKayttajarivi(k.nimi, SalasananTiiviste(k.vanhaSalasana));
            muuttui = true;
        } else {
            // A hashed line is carried over byte for byte; hashing it again would make its
            // password unusable.
            uudet << rivi;
        }
    }
    if (muuttui)
        KirjoitaSalasanatiedosto(KayttajaTiedosto(), Tiedostoksi(uudet));

    // A damaged line can also have vanha set. SaaKaynnistaa turns such a file away before it gets
    // here, so its bytes are not hashed as a password.
    const PaaTieto paa = LuePaaRivi(arvot);
    if (paa.vanha) {
        const QString uusi = paa.tila == PaaSalasananTila::EiSalasanaa ? arvot.eiSalasanaa
                                                                        : SalasananTiiviste(paa.vanhaSalasana);
        KirjoitaSalasanatiedosto(PaaSalasanaTiedosto(), Koodaa(uusi) + "\r\n");
    }
}

// Overwrites the characters before letting them go, since clear() alone would release the buffer
// with the text still in it.
void Pyyhi(QString& s)
{
    s.fill(QLatin1Char(' '));
    s.clear();
}

}  // namespace

QString PaaSalasanaTiedosto()
{
    return gJuurenPolku + kPaaSalasanaNimi;
}

QString KayttajaTiedosto()
{
    return gJuurenPolku + kKayttajaluetteloNimi;
}

QString KirjautumisArvoTiedosto()
{
    return gJuurenPolku + kKirjautumisArvotNimi;
}

// The start byte must fit in one byte; LueKirjautumisArvot marks an unreadable one with -1, which
// fails here.
bool KirjautumisArvot::kunnossa() const
{
    return !avain.isEmpty() && !aloitusarvo.isEmpty() && !eiSalasanaa.isEmpty() && !kaikille.isEmpty() &&
           alkutavu >= 0 && alkutavu <= 255;
}

KirjautumisArvot LueKirjautumisArvot()
{
    const QString tiedosto = KirjautumisArvoTiedosto();
    const OmanTiedostonLuku oma(tiedosto);
    KirjautumisArvot a;
    const auto lue = [&](const char* avain) {
        return fe_LueAsetus(tiedosto, QStringLiteral("kirjautuminen"), QLatin1String(avain));
    };
    // The key is turned into bytes with the same encoding as the lines, since the scrambler
    // combines them byte by byte.
    a.avain = Koodaa(lue("Sekoitusavain"));
    bool ok = false;
    a.alkutavu = lue("Alkutavu").toInt(&ok);
    // A failed toInt gives 0, which would pass as a valid start byte; -1 makes kunnossa() refuse
    // it.
    if (!ok)
        a.alkutavu = -1;
    a.aloitusarvo = lue("Aloitusarvo");
    a.eiSalasanaa = lue("EiSalasanaa");
    a.kaikille = lue("Kaikille");
    return a;
}

// Each byte is combined with a key byte, the previous plain byte and a number from its position.
// The key starts over when it runs out, and the first byte uses alkutavu in place of a previous
// one.
QByteArray SekoitaTeksti(const QByteArray& rivi, bool sekoita, const KirjautumisArvot& arvot)
{
    QByteArray sisaan = rivi;
    if (!sekoita)
        sisaan.replace("[10]", "\n").replace("[13]", "\r");
    QByteArray ulos(sisaan.size(), '\0');
    const QByteArray& k = arvot.avain;
    // An empty key has no byte to index, so the text is returned unscrambled.
    if (k.isEmpty())
        return sisaan;
    unsigned c = static_cast<unsigned>(arvot.alkutavu) & 0xFF;
    int j = 0;
    for (int i = 1; i <= sisaan.size(); ++i) {
        const unsigned x = static_cast<unsigned char>(sisaan[i - 1]);
        // i / 2 rounded to a whole number, halves to the even number.
        int puolet = i / 2;
        // Positions 1, 3, 5 and 7 halve to 0.5, 1.5, 2.5 and 3.5 and must give 0, 2, 2 and 4.
        // Integer division gives 0, 1, 2 and 3, so an odd result is raised by one. Changing this
        // rounding would make existing scrambled lines unreadable.
        if (i % 2 == 1 && puolet % 2 == 1)
            ++puolet;
        const unsigned y = (x ^ static_cast<unsigned char>(k[j]) ^ c ^ static_cast<unsigned>(puolet % 255)) & 0xFF;
        ulos[i - 1] = static_cast<char>(y);
        // The chain carries the plain byte in both directions: it is the input when scrambling and
        // the output when unscrambling. That is what makes the two directions undo each other.
        c = sekoita ? x : y;
        if (++j >= k.size())
            j = 0;
    }
    // The output can hold any byte value, and a raw line feed or carriage return would break the
    // one-line-per-entry file.
    if (sekoita)
        ulos.replace("\n", "[10]").replace("\r", "[13]");
    return ulos;
}

QByteArray SekoitaRivi(const QString& teksti, const KirjautumisArvot& arvot)
{
    return SekoitaTeksti(Koodaa(teksti), true, arvot);
}

QString PuraRivi(const QByteArray& rivi, const KirjautumisArvot& arvot)
{
    return PuraKoodisivulta(SekoitaTeksti(rivi, false, arvot));
}

// The result holds its own random salt and cost limits, so the same password gives a different
// text each time. Hashes must be compared with TarkistaSalasana, not with ==.
QString SalasananTiiviste(const QString& salasana)
{
    if (!AlustaSodium())
        throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Salasanakirjaston alustus epäonnistui"));
    QByteArray selva = salasana.toUtf8();
    char tulos[crypto_pwhash_STRBYTES];
    const int r = crypto_pwhash_str(tulos, selva.constData(), static_cast<unsigned long long>(selva.size()),
                                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(selva.data(), static_cast<size_t>(selva.size()));
    if (r != 0)
        throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Salasanan tiivisteen laskeminen epäonnistui (muisti)"));
    return QString::fromLatin1(tulos);
}

bool TarkistaSalasana(const QString& tiiviste, const QString& salasana)
{
    // A text that is no hash, the empty one included, matches no password.
    if (!AlustaSodium() || !OnTiiviste(tiiviste))
        return false;
    const QByteArray t = tiiviste.toLatin1();
    QByteArray selva = salasana.toUtf8();
    const bool ok = crypto_pwhash_str_verify(t.constData(), selva.constData(),
                                             static_cast<unsigned long long>(selva.size())) == 0;
    sodium_memzero(selva.data(), static_cast<size_t>(selva.size()));
    return ok;
}

bool OnTiiviste(const QString& teksti)
{
    return teksti.startsWith(kTiivisteenAlku);
}

// The checks run from the files to the person: the main file exists, the settings are complete,
// the main line is readable, and only then is anybody asked. Each early return leaves tulos false.
bool SaaKaynnistaa(const KirjautumisKysyja& kysy)
{
    bool tulos = false;
    Suojaa(1, QString(), QStringLiteral("SaaKaynnistaa"), [&] {
        // Tested separately because LuePaaRivi would see a missing file as having no lines and
        // report it as damaged.
        if (!fe_OnkoTiedosto(PaaSalasanaTiedosto())) {
            MsgBox(KielelleRuu(QStringLiteral("En löydä tiedostoa 'tamlorvelmo1.oma'. En voi käynnistää ohjelmaa.")),
                   vbExclamation);
            return;
        }
        const KirjautumisArvot arvot = LueKirjautumisArvot();
        if (!arvot.kunnossa()) {
            MsgBox(KielelleRuu(QStringLiteral("Tiedostosta 'kirjautuminen.oma' puuttuu kirjautumisen asetuksia. "
                                              "En voi käynnistää ohjelmaa.")),
                   vbExclamation);
            return;
        }
        const auto paakayttajana = [&] {
            gPaakayttaja = true;
            gKayttajanimi.clear();
            tulos = true;
        };
        const PaaTieto paa = LuePaaRivi(arvot);
        if (paa.vioittunut) {
            MsgBox(KielelleRuu(QStringLiteral("Pääkäyttäjän salasanatiedosto 'tamlorvelmo1.oma' on vioittunut, joten "
                                              "ohjelmaa ei käynnistetä: palauta tiedosto varmuuskopiosta.")),
                   vbExclamation);
            return;
        }
        if (paa.tila != PaaSalasananTila::Asetettu) {
            paakayttajana();
            // Reached in the old form only when the line unscrambled to the no-password marker,
            // which proves the scrambler values, so both files can be converted without a typed
            // password.
            if (paa.vanha)
                SiirraTiivisteisiin(arvot);
            return;
        }

        QString nimi, salasana;
        // A closed dialog goes on as the main user with an empty password and ends in the mismatch
        // message: an accepted scrambled password is never empty, and AsetaPaaSalasana stores the
        // marker instead of a hash of empty text.
        if (!kysy(nimi, salasana)) {
            nimi.clear();
            salasana.clear();
        }
        // Becomes true when the typed password equals an unscrambled one. A match against a hash
        // tells nothing about the scrambler values, so it must not start the conversion.
        bool todistettuVanha = false;
        if (nimi.isEmpty()) {
            const bool oikein = paa.vanha ? salasana == paa.vanhaSalasana : TarkistaSalasana(paa.tiiviste, salasana);
            Pyyhi(salasana);
            if (!oikein) {
                MsgBox(KielelleRuu(QStringLiteral("Käyttäjänimi ja salasana eivät täsmää. En voi käynnistää ohjelmaa. "
                                                  "Vaihe 1.1.")),
                       vbOKOnly, KielelleRuu(QStringLiteral("Salasana ei täsmää")));
                return;
            }
            todistettuVanha = paa.vanha;
            paakayttajana();
        } else {
            bool oikein = false;
            for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto())) {
                const Kayttajarivi k = JaaKayttajarivi(rivi, arvot);
                // Names are compared exactly, letter case included, and the first line with the
                // name decides.
                if (k.nimi != nimi)
                    continue;
                oikein = k.vanha ? salasana == k.vanhaSalasana : TarkistaSalasana(k.tiiviste, salasana);
                todistettuVanha = oikein && k.vanha;
                break;
            }
            Pyyhi(salasana);
            if (!oikein) {
                MsgBox(KielelleRuu(QStringLiteral("Käyttäjänimi ja salasana eivät täsmää. En voi käynnistää ohjelmaa. "
                                                  "Vaihe 1.2.")),
                       vbExclamation);
                return;
            }
            gPaakayttaja = false;
            gKayttajanimi = nimi;
            tulos = true;
        }
        // One such login converts both files, the other users' scrambled lines included. It runs
        // after the globals and tulos are set.
        if (todistettuVanha)
            SiirraTiivisteisiin(arvot);
    });
    return tulos;
}

// A damaged file is reported as Asetettu, since only tila is passed on.
PaaSalasananTila PaaSalasananTilanne()
{
    return LuePaaRivi(LueKirjautumisArvot()).tila;
}

bool ss_TarkistaPaaSalasana(const QString& salasana)
{
    const PaaTieto paa = LuePaaRivi(LueKirjautumisArvot());
    // Must come before the comparisons: a damaged line may have unscrambled to an empty text,
    // which an empty typed password would equal.
    if (paa.vioittunut)
        return false;
    switch (paa.tila) {
    case PaaSalasananTila::Aloitusarvo:
        return salasana.isEmpty();
    case PaaSalasananTila::EiSalasanaa:
        return true;
    case PaaSalasananTila::Asetettu:
        break;
    }
    return paa.vanha ? salasana == paa.vanhaSalasana : TarkistaSalasana(paa.tiiviste, salasana);
}

void AsetaPaaSalasana(const QString& uusi)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    // Without this check a missing marker would be written as a blank line, which LuePaaRivi takes
    // for a damaged file, and nobody could log in.
    if (!arvot.kunnossa())
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Kirjautumisen asetukset puuttuvat: ") +
                                                 KirjautumisArvoTiedosto());
    const QString rivi = uusi.isEmpty() ? arvot.eiSalasanaa : SalasananTiiviste(uusi);
    KirjoitaSalasanatiedosto(PaaSalasanaTiedosto(), Koodaa(rivi) + "\r\n");
}

bool ss_OnkoKayttajanimi(const QString& nimi)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto()))
        if (JaaKayttajarivi(rivi, arvot).nimi == nimi)
            return true;
    return false;
}

bool ss_TarkistaHenkilonSalasana(const QString& nimi, const QString& salasana)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto())) {
        const Kayttajarivi k = JaaKayttajarivi(rivi, arvot);
        if (k.nimi == nimi)
            return k.vanha ? salasana == k.vanhaSalasana : TarkistaSalasana(k.tiiviste, salasana);
    }
    return false;
}

void ss_TallennaHenkilonSalasana(const QString& nimi, const QString& salasana)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    // Hashed before the list is read or written, so a failure in hashing throws with the file
    // untouched.
    const QByteArray uusi = UusiKayttajarivi(nimi, SalasananTiiviste(salasana));
    QList<QByteArray> rivit = TiedostonRivit(KayttajaTiedosto());
    bool loytyi = false;
    // There is no break: if the name stands on several lines, each gets the new hash. Other lines
    // keep their bytes, scrambled ones included.
    for (QByteArray& rivi : rivit) {
        if (JaaKayttajarivi(rivi, arvot).nimi == nimi) {
            rivi = uusi;
            loytyi = true;
        }
    }
    if (!loytyi)
        rivit << uusi;
    KirjoitaSalasanatiedosto(KayttajaTiedosto(), Tiedostoksi(rivit));
}

QStringList ss_Kayttajanimet()
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    QStringList nimet;
    for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto()))
        nimet << JaaKayttajarivi(rivi, arvot).nimi;
    return nimet;
}

// Gives the rows that TallennaKayttajarivit takes back. A hashed line fills tiiviste; a scrambled
// one leaves it empty and passes its password on as if newly typed.
QList<KayttajaRivi> LueKayttajarivit()
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    QList<KayttajaRivi> tulos;
    for (const QByteArray& rivi : TiedostonRivit(KayttajaTiedosto())) {
        Kayttajarivi k = JaaKayttajarivi(rivi, arvot);
        KayttajaRivi r;
        r.nimi = k.nimi;
        if (k.vanha) {
            // A line of the earlier form: its password is hashed at the next save.
            r.uusiSalasana = k.vanhaSalasana;
            r.salasanaVaihdettu = true;
            // The fill detaches the shared text first, so r.uusiSalasana keeps the password for
            // the next save.
            Pyyhi(k.vanhaSalasana);
        } else {
            r.tiiviste = k.tiiviste;
        }
        tulos << r;
    }
    return tulos;
}

// An empty marker matches no name, so missing settings do not reserve the empty name here.
bool OnKaikilleMerkki(const QString& nimi, const KirjautumisArvot& arvot)
{
    const QString merkki = arvot.kaikille.trimmed();
    return !merkki.isEmpty() && nimi.trimmed().compare(merkki, Qt::CaseInsensitive) == 0;
}

QString TallennaKayttajarivit(const QList<KayttajaRivi>& rivit)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    // All rows are checked before anything is hashed or written, so a refusal leaves the stored
    // list as it was.
    for (int i = 0; i < rivit.size(); ++i) {
        const QString& nimi = rivit[i].nimi;
        if (nimi.trimmed().isEmpty())
            return KielelleRuu(QStringLiteral("Anna jokaiselle käyttäjälle nimi"));
        // The name "a=b" would be stored as "a=b=" and the hash. Split at the first "=", the rest
        // does not begin as a hash, so the line would be taken for a scrambled one.
        if (nimi.contains(QLatin1Char('=')))
            return KielelleRuu(QStringLiteral("Käyttäjänimi")) + QStringLiteral(" '") + nimi + QStringLiteral("' ") +
                   KielelleRuu(QStringLiteral("ei saa sisältää merkkiä ="));
        // The access lists use that text for "every user".
        if (OnKaikilleMerkki(nimi, arvot))
            return KielelleRuu(QStringLiteral("Käyttäjänimi")) + QStringLiteral(" '") + nimi + QStringLiteral("' ") +
                   KielelleRuu(QStringLiteral("on varattu ohjelman omaan käyttöön; anna jokin toinen nimi"));
        // Comparing with the later rows is enough, as earlier pairs were met in earlier rounds.
        // "Aino" and "aino" count as the same name.
        for (int j = i + 1; j < rivit.size(); ++j)
            if (rivit[j].nimi.compare(nimi, Qt::CaseInsensitive) == 0)
                return KielelleRuu(QStringLiteral("Käyttäjänimi")) + QStringLiteral(" '") + nimi + QStringLiteral("' ") +
                       KielelleRuu(QStringLiteral("esiintyy useammin kuin kerran"));
    }
    QList<QByteArray> uudet;
    for (const KayttajaRivi& r : rivit) {
        // A password changes only when one is typed: a cell opened and left
        // empty keeps the stored one.
        const bool vaihdettu = r.salasanaVaihdettu && !r.uusiSalasana.isEmpty();
        // A typed "x" is hashed; an opened but empty cell with a stored hash keeps that hash; a
        // row with neither gets the hash of the empty text.
        const QString tiiviste = vaihdettu || r.tiiviste.isEmpty() ? SalasananTiiviste(r.uusiSalasana) : r.tiiviste;
        uudet << UusiKayttajarivi(r.nimi, tiiviste);
    }
    KirjoitaSalasanatiedosto(KayttajaTiedosto(), Tiedostoksi(uudet));
    return QString();
}
