#include "platform/mariadb_guards.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mysql.h>
#include <mysql/plugin_auth.h>

// The library's mysql/client_plugin.h includes headers Debian does not ship; the few
// declarations needed are made here, laid out as the library's plugin interface 0x0100.
extern "C" {
struct st_mysql_client_plugin;
st_mysql_client_plugin* mysql_client_register_plugin(MYSQL* mysql, st_mysql_client_plugin* plugin);
st_mysql_client_plugin* mysql_client_find_plugin(MYSQL* mysql, const char* name, int type);
}

namespace {

constexpr int kAuthenticationPlugin = 2;
constexpr int kConnectionPlugin = 103;
constexpr unsigned kInterfaceVersion = 0x0100;

struct PluginHeader {
  int type;
  unsigned interfaceVersion;
  const char* name;
  const char* author;
  const char* description;
  unsigned version[3];
  const char* license;
  void* mysqlApi;
  int (*init)(char*, size_t, int, va_list);
  int (*deinit)();
  int (*options)(const char*, const void*);
};

struct AuthenticationPlugin {
  PluginHeader header;
  int (*authenticateUser)(MYSQL_PLUGIN_VIO* vio, MYSQL* mysql);
};

struct ConnectionPlugin {
  PluginHeader header;
  MYSQL* (*connect)(MYSQL* mysql, const char* host, const char* user, const char* password, const char* db,
                    unsigned port, const char* unixSocket, unsigned long clientFlags);
  void (*close)(MYSQL*);
  int (*setOptions)(MYSQL*, unsigned, ...);
  int (*setConnection)(MYSQL*, int, const char*, size_t, my_bool, void*);
  my_bool (*reconnect)(MYSQL*);
  int (*reset)(MYSQL*);
};

constexpr const char kAuthor[] = "quintora guards";

constexpr PluginHeader header(int type, const char* name, const char* description) {
  return {type, kInterfaceVersion, name, kAuthor, description, {1, 0, 0}, "GPL", nullptr, nullptr, nullptr,
          nullptr};
}

// The handshake verified the chain and the name only when both were asked for.
bool verifiedTls(MYSQL* mysql) {
  my_bool verify = 0;
  mysql_get_optionv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
  return verify && mysql_get_ssl_cipher(mysql) != nullptr;
}

int refuse(MYSQL* mysql, const char* plugin) {
  mysql->net.last_errno = kClearTextRefusedCode;
  std::snprintf(mysql->net.last_error, sizeof mysql->net.last_error,
                "the server asked for the password in clear (%s) on a connection without verified TLS; "
                "nothing was sent", plugin);
  std::strcpy(mysql->net.sqlstate, "28000");
  return CR_ERROR;
}

int sendPassword(MYSQL_PLUGIN_VIO* vio, MYSQL* mysql) {
  const char* password = mysql->passwd ? mysql->passwd : "";
  return vio->write_packet(vio, reinterpret_cast<const unsigned char*>(password), int(std::strlen(password) + 1))
             ? CR_ERROR
             : CR_OK;
}

int clearPassword(MYSQL_PLUGIN_VIO* vio, MYSQL* mysql) {
  if (!verifiedTls(mysql))
    return refuse(mysql, "mysql_clear_password");
  return sendPassword(vio, mysql);
}

// The server asks questions; only password questions are answered, with the password.
int dialog(MYSQL_PLUGIN_VIO* vio, MYSQL* mysql) {
  if (!verifiedTls(mysql))
    return refuse(mysql, "dialog");
  for (;;) {
    unsigned char* packet = nullptr;
    const int length = vio->read_packet(vio, &packet);
    if (length < 0)
      return CR_ERROR;
    // an OK or an error packet: the exchange is over
    if (length == 0 || packet[0] == 0 || packet[0] == 254)
      return CR_OK_HANDSHAKE_COMPLETE;
    const int type = packet[0];
    if ((type >> 1) != 2)
      return refuse(mysql, "dialog");
    if (sendPassword(vio, mysql) != CR_OK)
      return CR_ERROR;
    if (type & 1)
      return CR_OK;
  }
}

MYSQL* verifiedConnect(MYSQL* mysql, const char* host, const char* user, const char* password, const char* db,
                       unsigned port, const char* unixSocket, unsigned long clientFlags) {
  // without an authority nothing could be verified: never a plain connection instead
  const char* ca = nullptr;
  mysql_get_optionv(mysql, MYSQL_OPT_SSL_CA, &ca);
  if (!ca || !*ca) {
    mysql->net.last_errno = kTlsRefusedCode;
    std::snprintf(mysql->net.last_error, sizeof mysql->net.last_error, "TLS required but no CA was given");
    std::strcpy(mysql->net.sqlstate, "HY000");
    return nullptr;
  }
  const my_bool on = 1;
  mysql_optionsv(mysql, MYSQL_OPT_SSL_ENFORCE, &on);
  mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
  // the host is now plain, so the library connects it directly
  return mysql_real_connect(mysql, host, user, password, db, port, unixSocket, clientFlags);
}

// The library calls these two of a connection plugin unchecked: the connection stays as it is.
void keepConnection(MYSQL*) {}
int sameConnection(MYSQL*, int, const char*, size_t, my_bool, void*) { return 0; }

AuthenticationPlugin clearPasswordPlugin{
    header(kAuthenticationPlugin, "mysql_clear_password", "clear password only over verified TLS"), clearPassword};
AuthenticationPlugin dialogPlugin{header(kAuthenticationPlugin, "dialog", "dialog only over verified TLS"), dialog};
ConnectionPlugin verifiedTlsPlugin{header(kConnectionPlugin, "verifiedtls", "TLS with the host name verified"),
                                   verifiedConnect, keepConnection, nullptr, sameConnection, nullptr, nullptr};

// The client library keeps what is registered for the life of the process, also when the
// module that registered it is unloaded by its host: that module's code stays loaded.
void keepThisCodeLoaded() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&clearPassword), &info) && info.dli_fname)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD);
}

// The library must answer with guards for the name: these, or those another part of the
// process registered first (the launcher's, when it hosts the module); never its own plugin,
// when a connection loaded it before the guards.
bool guarded(MYSQL* handle, void* plugin) {
  const PluginHeader& ours = *static_cast<const PluginHeader*>(plugin);
  mysql_client_register_plugin(handle, static_cast<st_mysql_client_plugin*>(plugin));
  const auto* found = reinterpret_cast<const PluginHeader*>(mysql_client_find_plugin(handle, ours.name, ours.type));
  return found && found->author && std::strcmp(found->author, kAuthor) == 0;
}

bool registerAll() {
  keepThisCodeLoaded();
  // the library sets its plugin registry up with its first handle
  MYSQL* handle = mysql_init(nullptr);
  if (!handle)
    return false;
  bool all = true;
  for (void* plugin : {static_cast<void*>(&clearPasswordPlugin), static_cast<void*>(&dialogPlugin),
                       static_cast<void*>(&verifiedTlsPlugin)})
    all = guarded(handle, plugin) && all;
  mysql_close(handle);
  return all;
}

}  // namespace

bool installMariadbGuards() {
  static const bool installed = registerAll();
  return installed;
}
