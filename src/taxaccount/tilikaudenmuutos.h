#pragma once
// The one frame in which the VAT account tools change a period database
// that need not be open:
//   1. the file must be a period database (a database with `Tilikartta`) in
//      a company folder under the data root that the logged-in user may open;
//   2. a database that another connection holds is refused, nothing written;
//   3. holding the write lock, the automatic copy is made and verified
//      (alvtilivarmuus.h); a copy that fails stops the change;
//   4. the change runs in one transaction: a failure rolls it all back and is
//      reported with the caller's step, module, routine and stage text.
#include <QString>
#include <functional>

class Tietokanta;

struct MuutoksenTunnus {
    long vaihe = 0;
    QString moduuli, rutiini;
};

enum class MuutoksenTulos { Tehty, Estetty, Varattu, VarmuuskopioEpaonnistui, Epaonnistui };

// `muutos` gets the connection inside the transaction and a stage text to
// keep current. `hiljaa` leaves the refusals untold (a folder run lists
// them itself); `syy` gets the reason of a refusal. `kopio` gets the
// automatic copy's path.
MuutoksenTulos MuutaTilikausitietokantaa(const QString& polku, const MuutoksenTunnus& tunnus,
                                         const std::function<void(Tietokanta&, QString& vaihe)>& muutos,
                                         bool hiljaa = false, QString* syy = nullptr, QString* kopio = nullptr);
