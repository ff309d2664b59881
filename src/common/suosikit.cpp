/*
 * Turns the lines of a favourites file into menu entries, settles which file is in use, and makes
 * a default or a company copy when one is needed. Parsing works on lines already read and touches
 * no file. The path is worked out anew on each call from gYritysKansio and fe_apppath(), so a file
 * that appears in the company folder takes over from the next call on. LuoOletusSuosikit goes
 * before MuokattavaSuosikkiTiedosto, as its callers do it: the main user is given the path without
 * a check that the file exists.
 */
#include "common/suosikit.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

namespace {

// False for an empty command, so a greyed heading or a plain separator never swallows the line
// after it.
bool Jatkuu(const QString& komento)
{
    return komento.endsWith(QLatin1Char(';')) || komento.endsWith(QLatin1Char('_'));
}

}  // namespace

// Walks the lines once and keeps its state in the list itself: whether a line opens a new entry or
// continues the last one is read from the end of the last entry's command.
QList<Suosikki> JasennaSuosikit(const QStringList& rivit)
{
    QList<Suosikki> suosikit;
    for (const QString& raaka : rivit) {
        const QString rivi = raaka.trimmed();
        // Tested before the continuation, so a comment or an empty line between two pieces of a
        // command is passed over and the command still waits for its next piece. A piece that
        // itself begins with ";" is therefore lost as a comment.
        if (rivi.isEmpty() || rivi.startsWith(QLatin1Char(';')))
            continue;
        // A continuation line is taken whole, without splitting at "=". With "A=%U_" followed by
        // "{DOWN}" the command becomes "%U{DOWN}". When no line follows, the command keeps its end
        // mark.
        if (!suosikit.isEmpty() && Jatkuu(suosikit.last().komento)) {
            QString& komento = suosikit.last().komento;
            komento.chop(1);
            // Trimming after the chop removes blanks that stood before the mark: "%U _" and "K"
            // give "%UK". If the new piece ends in a mark too, the next round of the loop goes on
            // from it.
            komento = komento.trimmed() + rivi;
            continue;
        }
        // value() below gives an empty string for a missing field, so a line without "=" needs no
        // check of its own.
        const QStringList kentat = rivi.split(QLatin1Char('='));
        Suosikki s;
        s.otsikko = kentat.value(0).trimmed();
        s.komento = kentat.value(1).trimmed();
        s.erotin = s.otsikko == QStringLiteral("-");
        // Needs erotin set first: a bare "-" has an empty command too and would otherwise be
        // greyed as a heading. A later continuation cannot make the flag stale, since it needs a
        // command that is not empty.
        s.harmaa = s.komento.isEmpty() && !s.erotin;
        suosikit.append(s);
    }
    return suosikit;
}

QString SuosikkiTiedosto()
{
    if (!gYritysKansio.isEmpty()) {
        const QString yrityksen = gYritysKansio + QStringLiteral("/suosikit.oma");
        // isFile() rather than exists(), so a folder of the same name does not hide the shared
        // file.
        if (QFileInfo(yrityksen).isFile())
            return yrityksen;
    }
    // Returned whether or not the file exists; a caller that reads it checks first.
    return fe_apppath() + QStringLiteral("/suosikit.oma");
}

QStringList OletusSuosikit()
{
    // The list is built at the time of the call, as the web addresses and the two folders are
    // written into the help lines. JasennaSuosikit skips the lines that begin with ";", the &1 to
    // &4 macro examples among them, so the menu starts from "&Etsi", with command "%ME". The "-"
    // at the end sets the file's entries apart from the fixed entry that the menu builder adds.
    return {
        QStringLiteral("; rakenna oma suosikkivalikkosi"),
        QStringLiteral(";   ") + fe_NettiOsoite(nettiosoite::Suosikit),
        QStringLiteral("; & alleviivaa kirjaimen pikavalinnaksi, esim T&ulosta=%U"),
        QStringLiteral("; - pelkästään tekee valikkoon jakoviivan komentojen ryhmittelemiseksi"),
        QStringLiteral("; = erottaa valikkotekstin ja lähetettävän näppäinkäskyn"),
        QStringLiteral("; puolipiste rivin alussa tarkoittaa kommenttiriviä tai piilotettua komentoa"),
        QStringLiteral("; % tarkoittaa Alt näppäintä, esim %U = Alt U, joka avaa tulosta valikon"),
        QStringLiteral("; {DOWN} = nuoli alas"),
        QStringLiteral("; {DOWN 7} = nuoli alas 7 kertaa"),
        QStringLiteral("; {RIGHT} = NuoliOikealle (esim. alivalikon alivalikon avaaminen)"),
        QStringLiteral("; {ENTER} = Enter"),
        QStringLiteral("; harmaan valikon valinnan saa, jos = (yhtä suuri kuin merkki) puuttuu (esim. otsikko- tai ohjeteksti)"),
        QStringLiteral(";"),
        QStringLiteral("; Perustilanteessa suosikit-valikko on kaikille yrityksille yhteinen"),
        QStringLiteral("; Kopioimalla suosikit.oma ohjelmakansiosta (esim ") + fe_apppath() +
            QStringLiteral("/suosikit.oma) yrityksen kansioon (esim ") + gYritysKansio +
            QStringLiteral("/suosikit.oma) saat yrityskohtaisen suosikit valikon"),
        QStringLiteral(";"),
        QStringLiteral("; Kirjausmakro: Kokeilla voi suosikkien käyttämistä kirjausmakroina"),
        QStringLiteral("; Varattua merkkiä (+,^,%,~,(,)) käytetään laittamalla se aaltosulkeisiin {}"),
        QStringLiteral(";    {%}  {+}  {^}  {%}  {~}  {(}  {)}"),
        QStringLiteral("; Tauko tehdään merkillä #, kun ohjelman täytyy saada vuoronsa tilinumeron jälkeisen Enterin jälkeen"),
        QStringLiteral("; Esimerkki kirjauksen jakamisesta %-osuuksissa kahdelle tilille, {HOME} siirtyy tosno kenttään = "
                       "varmistetaan, missä solussa ollaan "),
        QStringLiteral(";   &1 kirjausmakro={HOME}{ENTER 5}Testiselite 1{ENTER 2}1710{ENTER}#{ENTER}#{%}15{ENTER}#{HOME}"
                       "{ENTER 5}seliterivi 2{ENTER 2}1020{ENTER}#{ENTER}#*{ENTER}  "),
        QStringLiteral(";   &2 Vastikelasku=%mo2{ENTER}{DOWN}{HOME}{ENTER 5}sähköennakot{ENTER 2}6655{ENTER}#{ENTER}#97"
                       "{ENTER}#{ENTER 5}hoitovastikkeet{ENTER 2}6105{ENTER}#{ENTER}#*{ENTER}#  "),
        QStringLiteral(";   &3 Kopiokone huoltosopimus=%mo2{ENTER}{DOWN}{HOME}{ENTER 5}käyttöohjeiden osuus{ENTER 2}4010"
                       "{ENTER}#{ENTER}#{%}12{ENTER}#{ENTER 5}toimistotulostuksen osuus{ENTER 2}6900{ENTER}#{ENTER}#*"
                       "{ENTER}#  "),
        QStringLiteral(";   &4 OmaVeropohja={HOME}{ENTER 5}ennakonpidätys{ENTER 2}2461{DOWN}#{HOME}{ENTER 5}sava{ENTER 2}"
                       "2462{DOWN}#{HOME}{ENTER 5}alv{ENTER 2}2464{DOWN}#{HOME}{ENTER 5}OmaVeron hyvityskorko{ENTER 3}#"
                       "7301{DOWN}#1522{UP}#{UP 2}{HOME}.{DOWN}#.{DOWN}#.{DOWN}#.{UP}#{UP 3}{END}  "),
        QStringLiteral("; ks. ") + fe_NettiOsoite(nettiosoite::Kirjausmakrot),
        QString(),
        QStringLiteral("&Etsi=%ME"),
        QStringLiteral("&Poista=%MP"),
        QStringLiteral("ALV / kirjaa &br.kirj.alv=%Ab"),
        QStringLiteral("Kirjaa &EU-ostojen,maahant.ALV=%A{DOWN}{DOWN}{ENTER}"),
        QStringLiteral("&ALV veroilmoitus=%A{DOWN 5}{ENTER}"),
        QStringLiteral("&Sähköinen ALV veroilmoitus=%A{DOWN 6}{ENTER}"),
        QStringLiteral("-"),
        QStringLiteral("Tulosta / päivä&kirja=%UP"),
        QStringLiteral("Pääkirjan saldoluettelo=%US"),
        QStringLiteral("Pääkirja=%UK"),
        QStringLiteral("Tilinpäätöksen asetukset=%UÖ"),
        QStringLiteral("Tase-erittelyt=%U-"),
        QStringLiteral("Tilin tapahtumat jaksolta=%Uh"),
        QStringLiteral("Voitto/tappio ruudulle=%Uo"),
        QStringLiteral("Tiliöintitosite=%Ui"),
        QStringLiteral("Ikkuna / Muistiinpanot=%I{ENTER}"),
        QStringLiteral("Tallenna ikkunoiden paikat=%I{DOWN 7}"),
        QStringLiteral("-"),
    };
}

void LuoOletusSuosikit()
{
    // The shared file is the main user's: a named user's program makes none.
    if (!gPaakayttaja || QFileInfo::exists(SuosikkiTiedosto()))
        return;
    // Cannot overwrite a file: SuosikkiTiedosto names the company's file only when it exists, so a
    // missing file in use is the shared one written here. A company file alone is enough to leave
    // the shared one unmade.
    KirjoitaRivit(fe_apppath() + QStringLiteral("/suosikit.oma"), OletusSuosikit());
}

QString MuokattavaSuosikkiTiedosto()
{
    const QString tiedosto = SuosikkiTiedosto();
    // The empty folder is tested first, as the path built from it would be a bare "/suosikit.oma"
    // and mean nothing.
    const bool yhteinen = gYritysKansio.isEmpty() || tiedosto != gYritysKansio + QStringLiteral("/suosikit.oma");
    if (gPaakayttaja || !yhteinen)
        return tiedosto;
    const QString teksti =
        QStringLiteral("Suosikit-valikko on kaikille yrityksille yhteinen, ja sitä muokkaa pääkäyttäjä.\n"
                       "Yritys saa oman suosikit-valikon, kun sen kansioon tehdään oma suosikit.oma.");
    // Without an open company there is no folder to copy into, so the user is only told and the
    // empty result tells the caller to open nothing.
    if (gYritysKansio.isEmpty()) {
        MsgBox(teksti, vbInformation, QStringLiteral("SUOSIKIT"));
        return QString();
    }
    if (MsgBox(teksti + QStringLiteral("\n\nTehdäänkö yritykselle oma suosikit-valikko yhteisen pohjalta?"),
               vbQuestion + vbYesNo, QStringLiteral("SUOSIKIT")) != vbYes)
        return QString();
    const QString oma = gYritysKansio + QStringLiteral("/suosikit.oma");
    // tiedosto is the shared path here, a company's own file having been returned above. After
    // this write SuosikkiTiedosto finds the company's file, so the next call returns it without
    // asking.
    KirjoitaRivit(oma, QFileInfo::exists(tiedosto) ? LueRivit(tiedosto) : OletusSuosikit());
    return oma;
}
