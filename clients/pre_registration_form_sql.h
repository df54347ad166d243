#pragma once

#include <QString>
#include <array>

class Db;

// The values the pre-registration form writes into its `cliente_precadastro` row.
struct PreRegistration {
  QString cnpjcpf;
  QString rs, fantasia, orgao, ufemissao, ie, im, cnae, crt;
  QString endereco, bairro, cep, cidade, estado, cmun, cpais, xpais;
  QString contato, email, tel, obs;
  double limite = 0;
  QString tipocrediario, diavencimento, formapagamento;
  QString responsavellegal, rg, cpf, justificativadecredito;
  std::array<int, 9> docs{};
  QString usuario;  // written by the insert only
};

// Whether a pre-registration or a client already has this CNPJ/CPF.
bool cnpjcpfInUse(const Db& db, const QString& cnpjcpf);

// A new pending pre-registration; `Validadoc` and `limiteauto` start empty.
void insertPreRegistration(const Db& db, const PreRegistration& row);
// Writes the rows of the CNPJ/CPF back to pending; keeps `usuario`, `Validadoc` and
// `limiteauto`.
void updatePreRegistration(const Db& db, const PreRegistration& row);
