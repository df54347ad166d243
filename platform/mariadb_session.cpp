#include "platform/mariadb_session.h"

#include <mysql.h>
#include <poll.h>

bool peerEndedSession(void* mysqlHandle) {
  if (!mysqlHandle)
    return false;
  // No socket: the library itself dropped the session when a write on it failed (freeing a
  // statement after the server had gone, say).
  const my_socket socket = mysql_get_socket(static_cast<MYSQL*>(mysqlHandle));
  if (socket < 0)
    return true;
  // Between statements the server sends nothing, so anything to read (end of stream, a
  // reset, an error packet or a TLS alert) means the session is over.
  pollfd watched{socket, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}
