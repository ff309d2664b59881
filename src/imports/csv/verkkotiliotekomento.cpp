/*
 * Asks for confirmation, reads the pasted text with the layout's reader and posts the batch only
 * when the whole text could be read.
 */
#include "imports/csv/verkkotiliotekomento.h"

#include "platform/db/sqlfunktiot.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"

namespace verkkotiliote {

bool LiitaVerkkotiliote(Kirjanpitoistunto& istunto, Asettelu asettelu, const QString& teksti, const Asetukset& a)
{
    if (MsgBox(QStringLiteral("Tarkista keltaisesta luukusta, että tuodaan oikea aineisto. Tuodaanko?"),
               vbYesNo | vbQuestion, QStringLiteral("TUODAANKO PÄIVÄKIRJAAN?")) != vbYes)
        return false;
    // Takes the number of the last row in journal order, which need not be the largest number in
    // the journal.
    const QVariant viimeinen = istunto.db().Arvo(QStringLiteral("SELECT Tositenumero FROM %1 ORDER BY %2 DESC LIMIT 1")
                                                     .arg(Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)));
    const long eka = long(BasicVal(viimeinen.toString())) + 1;
    const Lukutulos luettu = asettelu == Asettelu::Op      ? LueOp(teksti, a, eka)
                             : asettelu == Asettelu::OpCsv ? LueOpCsv(teksti, a, eka)
                                                           : LueAktiaHandels(teksti, a, eka);
    // An unreadable line ends the command before the flag is raised or a row is posted.
    if (const auto* v = std::get_if<TuontiVirhe>(&luettu)) {
        MsgBox(QStringLiteral("Verkkotiliotetta ei tuotu: liitetyn tekstin rivi %1: %2. Päiväkirjaan ei kirjoitettu mitään.")
                   .arg(v->rivi)
                   .arg(v->syy),
               vbExclamation);
        return false;
    }
    // Raises the global flag for the time of the posting. The destructor lowers it on return and
    // also when an exception unwinds from KirjaaTuontiera.
    struct Lippu {
        Lippu() { gVerkkotilioteLiitetaan = -1; }
        ~Lippu() { gVerkkotilioteLiitetaan = 0; }
    } lippu;
    KirjaaTuontiera(istunto, std::get<Tuontiera>(luettu));
    return true;
}

}  // namespace verkkotiliote
