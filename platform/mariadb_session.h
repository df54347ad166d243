#pragma once

// Whether the server (or a proxy on the way) ended the idle session of a client library
// handle (a MYSQL*): its socket is closed, reset, or holds what the server sent unasked,
// which is only ever its last word before closing. A statement sent on it would be lost,
// so the connection can be opened again before anything is sent.
bool peerEndedSession(void* mysqlHandle);
