#include "module/module_entry.h"

#include "module/module_windows.h"
#include "orders/principal.h"
#include "platform/codepage.h"
#include "shared/core/guarded.h"
#include "shared/core/qt_texts.h"
#include "shared/core/qt_ui.h"
#include "shared/core/text.h"
#include "shared/ui/window_registry.h"

#include <QApplication>
#include <memory>

namespace {

QString sessionValue(const char* text) { return trimBlanks(cp1252::decode(QByteArray(text ? text : ""))); }

// A host that is not a Qt program gets an application object for the length of the call.
std::unique_ptr<QApplication> applicationForTheCall() {
  if (QCoreApplication::instance())
    return nullptr;
  static int argc = 1;
  static char name[] = "quintora";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

// The host's own prompts stay in place; otherwise the real ones, for the call.
class UiForTheCall {
public:
  UiForTheCall() {
    if (!uiInstalled()) {
      installUi(&real_);
      installed_ = true;
    }
  }
  ~UiForTheCall() {
    if (installed_)
      installUi(nullptr);
  }

private:
  QtUi real_;
  bool installed_ = false;
};

}  // namespace

int runModule(const char* permi, const char* base, const char* usuario, const char* servidoru,
              const char* servidors, const char* porta, const char* banco, const char* tipo,
              const char* bd) {
  const std::unique_ptr<QApplication> application = applicationForTheCall();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return 0;  // a console Qt host cannot show windows
  const UiForTheCall prompts;
  const PortugueseQtTexts portuguese;  // whatever language the host speaks
  guarded([&] {
    const Session session{{sessionValue(permi), sessionValue(base), sessionValue(usuario), sessionValue(servidoru),
                           sessionValue(servidors), sessionValue(porta), sessionValue(banco), sessionValue(bd)},
                          sessionValue(tipo)};
    const ModuleWindows moduleWindows(session);
    ui().showModal(windows().get<TPrincipal>());
  });
  return 0;
}
