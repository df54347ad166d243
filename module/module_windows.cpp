/*
 * Builds the module's windows up front for one login and tears them down afterwards. The
 * constructor creates each window from a table and registers it, then sets the session, the routes
 * and the logins that some windows carry; the destructor empties routes and registry before
 * deleting the windows in the order of a second table. Both tables must name the same windows, so
 * a new one needs an entry in each. The object has to outlive every use of the registry and the
 * routes.
 */
#include "module/module_windows.h"

#include "clients/analizecli.h"
#include "clients/autolimite.h"
#include "clients/cad_cliente_precadastro.h"
#include "clients/cliente_precadastro.h"
#include "clients/clients_routes.h"
#include "clients/complementocli.h"
#include "commission/apagar.h"
#include "commission/commission_routes.h"
#include "commission/geracomissao.h"
#include "documents/cad_pattipoobjeto.h"
#include "documents/documentos.h"
#include "documents/documents_routes.h"
#include "documents/pesquisadocumento.h"
#include "orders/cadastro.h"
#include "orders/complemento.h"
#include "orders/infoduplicatas.h"
#include "orders/mais.h"
#include "orders/maisitens.h"
#include "orders/parcelas.h"
#include "orders/principal.h"
#include "orders/produtos.h"
#include "reports/laudos.h"
#include "reports/relmais.h"
#include "reports/reports_routes.h"
#include "shared/core/session.h"
#include "shared/ui/log/log.h"
#include "shared/ui/lookup/pesquisacentrodecusto.h"
#include "shared/ui/lookup/pesquisacliente.h"
#include "shared/ui/lookup/pesquisaconta.h"
#include "shared/ui/lookup/pesquisafornecedor.h"
#include "shared/ui/lookup/pesquisaplanodecontas.h"
#include "shared/ui/lookup/pesquisaprodutoeinsumo.h"
#include "shared/ui/lookup/pesquisatipodefrete.h"
#include "shared/ui/lookup/pesquisausu.h"
#include "shared/ui/module_routes.h"
#include "shared/ui/window_registry.h"

namespace {

// Gives all window constructors one plain signature so that a table can hold them. W needs a
// default constructor and QDialog as a base; the caller owns the result.
template <class W>
QDialog* make() {
  return new W;
}

using Factory = QDialog* (*)();

constexpr Factory kCreationOrder[] = {
    make<Tanalizecli>,         make<TPesquisaconta>,           make<Tinfoduplicatas>,
    make<TApagar>,             make<TAutolimite>,              make<TgeraComissao>,
    make<TLaudos>,             make<Tprodutos>,                make<Tmaisitens>,
    make<TPesquisausu>,        make<TPesquisatipodefrete>,     make<TComplementocli>,
    make<Tcad_cliente_precadastro>, make<Tcliente_precadastro>, make<Tdocumentos>,
    make<Tcad_pattipoobjeto>,  make<Tparcelas>,                make<Tmais>,
    make<Trelmais>,            make<TPrincipal>,               make<Tcadastro>,
    make<TPesquisafornecedor>, make<TPesquisacliente>,         make<TPesquisaprodutoeinsumo>,
    make<Tcomplemento>,        make<TPesquisadocumento>,       make<TPesquisaplanodecontas>,
    make<TPesquisacentrodecusto>, make<TLog>,
};

// Each name must match className() exactly: for an unknown one take() gives null, the delete does
// nothing and the window stays in owned_. This is not the creation order reversed; TLog is created
// last but freed twentieth.
const char* const kFreeingOrder[] = {
    "TPesquisafornecedor", "TPrincipal",           "Tcadastro",          "TPesquisacliente",
    "TPesquisaprodutoeinsumo", "TPesquisacentrodecusto", "TPesquisaplanodecontas", "TPesquisadocumento",
    "Tcomplemento",        "Trelmais",             "Tmais",              "Tcad_pattipoobjeto",
    "Tparcelas",           "Tdocumentos",          "TComplementocli",    "Tcad_cliente_precadastro",
    "Tcliente_precadastro", "TPesquisatipodefrete", "TPesquisausu",      "TLog",
    "Tmaisitens",          "Tprodutos",            "TLaudos",            "TgeraComissao",
    "TAutolimite",         "TApagar",              "Tinfoduplicatas",    "TPesquisaconta",
    "Tanalizecli",
};

}  // namespace

ModuleWindows::ModuleWindows(const Session& session) {
  for (Factory create : kCreationOrder) {
    QDialog* window = create();
    // Relies on Q_OBJECT in every window class; without it a class reports its base's name and
    // would no longer match kFreeingOrder.
    const QString name = QString::fromLatin1(window->metaObject()->className());
    owned_.insert(name, window);
    created_ << name;
    windows().add(window);
  }
  windows().setSession(session);
  addCommissionRoutes(routes());
  addClientRoutes(routes());
  addDocumentRoutes(routes());
  addReportRoutes(routes());
  // get() looks up registered windows, so these assignments have to follow the loop.
  windows().get<TPrincipal>().session = session;
  windows().get<TPesquisafornecedor>().login = session.login;
  windows().get<TPesquisacliente>().login = session.login;
  windows().get<TPesquisaprodutoeinsumo>().login = session.login;
  windows().get<TPesquisadocumento>().login = session.login;
}

ModuleWindows::~ModuleWindows() {
  // Routes and registry are emptied first so that neither still leads to a window while the
  // windows are being deleted one by one.
  routes() = {};
  windows().clear();
  for (const char* name : kFreeingOrder)
    delete owned_.take(QString::fromLatin1(name));
  // In debug builds this stops on a window that was created but is not listed in kFreeingOrder.
  Q_ASSERT(owned_.isEmpty());
}
