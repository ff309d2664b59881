// With the English screen language and the shipped dictionary, the problem
// dialog and the journal dialogs come up in English: every caption they
// look up is in the dictionary, so none is collected as new.
#include "common/frmPulma.h"
#include "support/tiedostoapu.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "journal/formNimeaPvk.h"
#include "journal/formSyotaUusiPaivakirja.h"
#include "journal/formTositenumerointi.h"
#include "journal/formValitsePaivakirja.h"
#include "journal/frmMaaritaSaldonpaivitys.h"
#include "platform/forms/kontrollit.h"
#include "support/kirjanpito.h"

#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

}  // namespace

// The language is set before any window is built, as the captions are translated while a form is
// constructed. At the end the test looks at what was added to the dictionary file in the data
// root.
TEST(Kielet, DialogitEnglanniksi)
{
    TestiDatajuuri juuri;
    AsetaToimitetutTiedostot(TAMLOR_LAHDE_DATA);
    // Dictionaries read earlier in the process are dropped, so that the next look-up loads the
    // shipped one.
    UnohdaSanakirjat();
    {
        // The inner block closes the file, which puts the text on disk before KieliAlustaRuu reads
        // it.
        QFile f(juuri.polku("kieliruu.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KIELI = 2\r\n");
    }
    KieliAlustaRuu();
    ASSERT_EQ(gNayttoKieli, 2);

    {
        frmPulma f;
        EXPECT_TRUE(f.windowTitle().startsWith("Problem - frmPulma"));
        EXPECT_EQ(f.cmdLopeta->text(), "E&xit");
    }
    // The list owns the windows, which are built but never shown; the titles must be right
    // straight after construction.
    struct Odotus {
        std::unique_ptr<QWidget> w;
        const char* otsikko;
    } ikkunat[] = {
        {std::make_unique<formNimeaPvk>(), "Rename the journal"},
        {std::make_unique<formSyotaUusiPaivakirja>(), "Start a new journal"},
        {std::make_unique<formTositenumerointi>(), "Voucher number increment"},
        {std::make_unique<formValitsePaivakirja>(), "Open an existing journal"},
        {std::make_unique<frmMaaritaSaldonpaivitys>(), "Automatic balance update"},
    };
    for (const Odotus& o : ikkunat) {
        SCOPED_TRACE(o.otsikko);
        EXPECT_EQ(o.w->windowTitle(), o.otsikko);
        // The forms use two spellings for the cancel button's name. A form with neither is checked
        // by its title only.
        auto* peruuta = KontrolliOlio(o.w.get(), "cmndPeruuta") ? KontrolliOlio(o.w.get(), "cmndPeruuta")
                                                                 : KontrolliOlio(o.w.get(), "cmdPeruuta");
        if (peruuta) {
            EXPECT_EQ(Caption(peruuta), "&Cancel");
        }
    }
    // New captions are appended after the shipped entries, so whatever lies beyond the shipped
    // length was collected during this test. Comparing it as text prints the missing captions on
    // failure.
    const QByteArray uudet = Lue(juuri.polku("kieliruu.csv")).mid(Lue(TAMLOR_LAHDE_DATA "kieliruu.csv").size());
    EXPECT_EQ(uudet.toStdString(), "");

    // The dictionary and the shipped-file folder are shared by the whole process and are put back
    // for the tests that follow.
    UnohdaSanakirjat();
    AsetaToimitetutTiedostot(QString());
}
