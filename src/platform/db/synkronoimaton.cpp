#include "platform/db/synkronoimaton.h"
#include "platform/db/tietokantatila.h"

using dbapu::SuoritaSuoraan;

std::unique_ptr<Tietokanta> LuoSynkronoimatonKanta(const QString& polku)
{
    std::unique_ptr<Tietokanta> tk = Tietokanta::Luo(polku);
    try {
        SuoritaSuoraan(tk->kahva(), "PRAGMA journal_mode=MEMORY");
        // SQLite refuses this change inside a transaction, so it precedes any.
        SuoritaSuoraan(tk->kahva(), "PRAGMA synchronous=OFF");
        SuoritaSuoraan(tk->kahva(), "PRAGMA ignore_check_constraints=ON");
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}
