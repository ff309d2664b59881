/*
 * A notes box that loads and saves its text in the open company's folder. Leaving the text box,
 * pressing the save button and detaching the notes all go through Tallenna, so they share one file
 * and one guard. The event filter on the text box also tells the host when to switch its default
 * button.
 */
#include "company/muistiolaatikko.h"

#include "common/globals.h"
#include "common/lomaketila.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/jarjestelma.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// No separator is added, so gTyoKansio must already end in one.
QString Tiedosto()
{
    return gTyoKansio + QStringLiteral("muistio.oma");
}
}  // namespace

muistiolaatikko::muistiolaatikko(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("muistiolaatikko"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    txtMuistio = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtMuistio"));
    txtMuistio->setPlaceholderText(QStringLiteral("Tähän voit kirjoittaa yrityksen muistiinpanoja. Ne tallentuvat, "
                                                  "kun siirryt pois laatikosta tai painat Tallenna."));
    txtMuistio->installEventFilter(this);
    v->addWidget(txtMuistio);
    auto* napit = new QHBoxLayout;
    cmdTallenna = RivinNappi(this, napit, QStringLiteral("cmdTallenna"), QStringLiteral("Tallenna"));
    cmdKopioi = RivinNappi(this, napit, QStringLiteral("cmdKopioi"), QStringLiteral("Kopioi"));
    cmdLiita = RivinNappi(this, napit, QStringLiteral("cmdLiita"), QStringLiteral("liitä"));
    cmdIrrota = RivinNappi(this, napit, QStringLiteral("cmdIrrota"), QStringLiteral("irrota"));
    v->addLayout(napit);
    SidoKaytettavyys(cmdIrrota, QStringLiteral("frmMuistio"));
    connect(cmdTallenna, &QPushButton::clicked, this, &muistiolaatikko::Tallenna);
    connect(cmdKopioi, &QPushButton::clicked, this, [this] {
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(txtMuistio->toPlainText());
    });
    // Replaces the whole text instead of inserting at the cursor, and setPlainText also clears the
    // undo history.
    connect(cmdLiita, &QPushButton::clicked, this, [this] { txtMuistio->setPlainText(LeikepoytaTeksti()); });
    connect(cmdIrrota, &QPushButton::clicked, this, [this] {
        // Saved first, so the file is up to date when the action runs. The box hides only if the
        // action reports success.
        Tallenna();
        if (SuoritaToiminto(QStringLiteral("frmMuistio")))
            hide();
    });
}

void muistiolaatikko::Lue()
{
    se_LueFormi(Tiedosto(), this);
}

bool muistiolaatikko::Tallenna()
{
    // With no company open the path would be a bare file name, so nothing is written and the
    // result is false.
    return !gTyoKansio.isEmpty() && se_TallennaFormi(Tiedosto(), this);
}

bool muistiolaatikko::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtMuistio) {
        if (e->type() == QEvent::FocusIn)
            emit oletusnappi(false);
        else if (e->type() == QEvent::FocusOut) {
            Tallenna();
            emit oletusnappi(true);
        }
    }
    // The focus events are only observed; the text box still handles them itself.
    return QWidget::eventFilter(o, e);
}
