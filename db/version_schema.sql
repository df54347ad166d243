-- The launcher's version database: one row per product package with the
-- number of its current release.
CREATE TABLE versao (
  nome VARCHAR(255) NOT NULL,
  VERSAO DOUBLE,
  PRIMARY KEY (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
