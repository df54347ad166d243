#!/usr/bin/python3
"""Generated data for the order-list benchmarks: clients in groups, representatives,
products, years of orders with items, invoices, receivables and commission links.

    generate_data.py --scale S --database NAME [--create] [connection] [--seed N] [--today YYYY-MM-DD]
                     [--years Y] [--edge-rows]

connection, one of:
    --socket PATH [--user root]                   the private server's root needs no password
    --host H --port P --user U                    password from the environment (MYSQL_PWD)
    --conf FILE                                   a mariadb.conf of scripts/services/mariadb.py

--create drops and creates the database, runs db/schema.sql, loads the rows, then runs
db/indexes.sql (indexes built once after the load are much cheaper than kept during it).
Then db/upgrade.sql computes the figures the order list keeps per order from the rows.
Without it the tables must exist and be empty. --edge-rows (on unless --no-edge-rows) adds
a few orders on the edges where literal readings of the list's figures differ (null item
values, a repeated invoice row), so that the order-list benchmark's comparison of its forms
covers them.

Scale 1 gives 50,000 clients, 200 representatives, 2,000 products, 200,000 orders over
three years, about 1,000,000 items, 180,000 invoices, 600,000 receivables and 20,000
commission links (a tenth of them on orders of the last month, so that the default list
shows some); every count is proportional to the scale. Above scale 1 the history
grows instead of the daily rate (3 x S years by default), so the tables grow while a list
of the last 31 days stays as long as at scale 1; below it the history stays three years.
The same seed, scale and day give the same rows: every date counts back from --today
(default today) and nothing happens after its noon.
"""
import argparse
import bisect
import concurrent.futures
import datetime as dt
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMA = os.path.join(ROOT, "db", "schema.sql")
INDEXES = os.path.join(ROOT, "db", "indexes.sql")
UPGRADE = os.path.join(ROOT, "db", "upgrade.sql")

IGNORED_ACCOUNT = "001.001.009"   # mconfig 153: receivables the list's figures leave out
SALES_ACCOUNT = "001.001.001"
SERVICE_ACCOUNT = "001.001.002"
COMPANY_STATE = "SP"
MOVEMENTS = [("Venda", 0.86), ("Bonificação", 0.05), ("Remessa", 0.04), ("Doação", 0.02), ("Transferencia", 0.03)]
CFOP = {"Venda": ("5102", "6102"), "Bonificação": ("5910", "6910"), "Remessa": ("5949", "6949"),
        "Doação": ("5910", "6910"), "Transferencia": ("5152", "6152")}

STATES = [("SP", 34), ("MG", 12), ("PR", 8), ("RS", 8), ("RJ", 7), ("SC", 6), ("GO", 5), ("BA", 5), ("MT", 4),
          ("MS", 3), ("PE", 2), ("ES", 2), ("CE", 1), ("PA", 1), ("DF", 1), ("TO", 1)]
CITIES = {"SP": ["Ribeirão Preto", "Campinas", "São Paulo", "Sorocaba", "Bauru", "Franca", "Araraquara"],
          "MG": ["Uberaba", "Uberlândia", "Belo Horizonte", "Patos de Minas", "Varginha"],
          "PR": ["Londrina", "Maringá", "Cascavel", "Curitiba"], "RS": ["Passo Fundo", "Santa Maria", "Porto Alegre"],
          "RJ": ["Campos dos Goytacazes", "Rio de Janeiro", "Resende"], "SC": ["Chapecó", "Joinville", "Lages"],
          "GO": ["Rio Verde", "Goiânia", "Jataí"], "BA": ["Barreiras", "Feira de Santana", "Salvador"],
          "MT": ["Rondonópolis", "Sorriso", "Cuiabá"], "MS": ["Dourados", "Campo Grande"], "PE": ["Petrolina"],
          "ES": ["Linhares"], "CE": ["Fortaleza"], "PA": ["Paragominas"], "DF": ["Brasília"], "TO": ["Palmas"]}
FIRST = ["José", "Maria", "João", "Ana", "Antônio", "Francisca", "Carlos", "Paulo", "Lúcia", "Pedro", "Marcos",
         "Luiz", "Fernanda", "Rafael", "Juliana", "Sebastião", "Aparecida", "Rodrigo", "Patrícia", "Márcio"]
LAST = ["Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
        "Ribeiro", "Carvalho", "Almeida", "Lopes", "Martins", "Barbosa", "Rocha", "Teixeira", "Moreira", "Nunes"]
TRADE = ["Agropecuária", "Comercial", "Distribuidora", "Fazenda", "Granja", "Laticínios", "Cooperativa",
         "Haras", "Avícola", "Suinocultura", "Casa do Produtor", "Armazém", "Rações", "Agrícola"]
TRADE2 = ["Boa Vista", "São Jorge", "Santa Rita", "Primavera", "Horizonte", "Bela Vista", "Esperança", "Paraíso",
          "Três Irmãos", "Progresso", "Vale Verde", "Sol Nascente", "Água Limpa", "Santa Fé", "Ouro Fino"]
SUFFIX = ["Ltda", "Ltda", "Ltda", "ME", "EIRELI", "S/A", "EPP"]
PRODUCT = ["Ração", "Suplemento Mineral", "Núcleo", "Premix", "Sal Mineral", "Concentrado", "Farelo",
           "Proteinado", "Ração Peletizada", "Aditivo"]
ANIMAL = ["Bovinos Corte", "Bovinos Leite", "Equinos", "Suínos Crescimento", "Suínos Terminação", "Aves Postura",
          "Frango Corte", "Ovinos", "Bezerros", "Peixes", "Cães"]
PACK = ["25kg", "30kg", "40kg", "50kg", "Big Bag 1000kg", "Granel"]
REMARKS = ["", "", "", "Entregar pela manhã", "Cliente retira na fábrica", "Ligar antes de entregar",
           "Descarregar no galpão 2", "Pedido referente à campanha de safra", "Frete combinado com o representante",
           "Aguardar confirmação do financeiro"]


# ------------------------------------------------------------------ helpers

def check_digit(digits, weights):
    rest = sum(int(d) * w for d, w in zip(digits, weights)) % 11
    return "0" if rest < 2 else str(11 - rest)


def cnpj(rng, used):
    while True:
        base = "%08d" % rng.randrange(10 ** 8) + rng.choice(["0001", "0001", "0001", "0002", "0003"])
        d1 = check_digit(base, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
        d2 = check_digit(base + d1, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
        key = base + d1 + d2
        if key not in used:
            used.add(key)
            return key


def cpf(rng, used):
    while True:
        base = "%09d" % rng.randrange(10 ** 9)
        d1 = check_digit(base, range(10, 1, -1))
        d2 = check_digit(base + d1, range(11, 1, -1))
        key = base + d1 + d2
        if key not in used:
            used.add(key)
            return key


def cumulative(weights):
    total, out = 0.0, []
    for w in weights:
        total += w
        out.append(total)
    return out


def pick(rng, cum):
    """Index drawn with the weights whose running sums are cum."""
    return bisect.bisect_right(cum, rng.random() * cum[-1])


def poisson(rng, lam):
    limit, k, p = math.exp(-lam), 0, rng.random()
    while p > limit:
        k += 1
        p *= rng.random()
    return k


def sql_text(value):
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def field(value):
    if value is None:
        return "\\N"
    if isinstance(value, str):
        return sql_text(value)
    if isinstance(value, float):
        return repr(round(value, 4))
    if isinstance(value, dt.datetime):
        return value.strftime("%Y-%m-%d %H:%M:%S")
    if isinstance(value, dt.date):
        return value.strftime("%Y-%m-%d")
    return str(value)


class Table:
    """One tab-separated file that LOAD DATA reads; \\N is NULL."""

    def __init__(self, folder, name, columns):
        self.name, self.columns, self.rows = name, columns, 0
        self.path = os.path.join(folder, name + ".tsv")
        self.file = open(self.path, "w", encoding="utf-8", newline="\n")

    def add(self, *values):
        assert len(values) == len(self.columns), (self.name, len(values))
        self.file.write("\t".join([field(v) for v in values]) + "\n")
        self.rows += 1

    def close(self):
        self.file.close()


# ------------------------------------------------------------------ the data

class Generator:
    def __init__(self, scale, seed, today, years, folder, edge_rows):
        self.rng = random.Random(seed)
        self.scale = scale
        self.today = today
        # Nothing happens after noon, so a run at any hour of the day gives the same rows.
        self.last_moment = dt.datetime.combine(today, dt.time(12, 0))
        self.first_day = today - dt.timedelta(days=int(round(years * 365)))
        self.folder = folder
        self.edge_rows = edge_rows
        self.tables = {}
        self.used_keys = set()

    def count(self, at_scale_one, minimum=1):
        return max(minimum, int(round(at_scale_one * self.scale)))

    def table(self, name, columns):
        t = Table(self.folder, name, columns.split())
        self.tables[name] = t
        return t

    def clamp(self, moment):
        return min(moment, self.last_moment)

    # ---------------------------------------------------------- parties

    def parties(self):
        rng = self.rng
        n_reps = self.count(200, 2)
        n_carriers = self.count(30, 2)
        forn = self.table("fornecedor", "id cnpjcpf rs fantasia senha")
        self.reps, self.carriers = [], []
        for i in range(n_reps):
            key = cnpj(rng, self.used_keys) if rng.random() < 0.7 else cpf(rng, self.used_keys)
            name = "%s %s Representações" % (rng.choice(FIRST), rng.choice(LAST))
            forn.add(i + 1, key, name + " " + rng.choice(SUFFIX), name, "%06d" % rng.randrange(10 ** 6))
            self.reps.append(key)
        for i in range(n_carriers):
            key = cnpj(rng, self.used_keys)
            name = "Transportadora %s" % rng.choice(TRADE2)
            forn.add(n_reps + i + 1, key, name + " " + rng.choice(SUFFIX), name, None)
            self.carriers.append(key)
        # A few representatives sell much more than the others.
        rep_cum = cumulative([1.0 / (j + 3) ** 0.8 for j in range(n_reps)])

        n_clients = self.count(50000, 20)
        cli = self.table("cliente", "cnpjcpf rs fantasia status ie endereco numero bairro cep cidade estado cmun "
                                    "cpais xpais contato email tel limite tipocrediario diavencimento formapagamento")
        state_cum = cumulative([w for _, w in STATES])
        self.clients = []          # (key, state, rep index, contact name, email, phone, address, city, cep, cmun)
        for i in range(n_clients):
            r = rng.random()
            if r < 0.005:
                key = "EX%03d" % i if i < 1000 else "E%04d" % (i % 10000)
                if key in self.used_keys:
                    key = cnpj(rng, self.used_keys)
                else:
                    self.used_keys.add(key)
            elif r < 0.25:
                key = cpf(rng, self.used_keys)
            else:
                key = cnpj(rng, self.used_keys)
            state = STATES[pick(rng, state_cum)][0]
            city = rng.choice(CITIES[state])
            if len(key) == 11:
                rs = "%s %s %s" % (rng.choice(FIRST), rng.choice(LAST), rng.choice(LAST))
                fantasia = "Sítio " + rng.choice(TRADE2)
            else:
                fantasia = "%s %s" % (rng.choice(TRADE), rng.choice(TRADE2))
                rs = "%s %s" % (fantasia, rng.choice(SUFFIX))
            contact = "%s %s" % (rng.choice(FIRST), rng.choice(LAST))
            email = "%s%d@exemplo.com.br" % (contact.split()[0].lower().encode("ascii", "ignore").decode(), i)
            phone = "(%02d) 9%04d-%04d" % (rng.randint(11, 99), rng.randrange(10 ** 4), rng.randrange(10 ** 4))
            address = "Rua %s, %d" % (rng.choice(LAST), rng.randint(1, 3000))
            cep = "%08d" % rng.randrange(10 ** 7, 10 ** 8)
            cmun = "%07d" % rng.randrange(10 ** 6, 10 ** 7)
            rep = pick(rng, rep_cum)
            cli.add(key, rs, fantasia, "1", "%012d" % rng.randrange(10 ** 12), address, str(rng.randint(1, 3000)),
                    "Centro", cep, city, state, cmun, "1058", "Brasil", contact, email, phone,
                    float(rng.choice([5000, 10000, 20000, 50000, 100000, 250000])), rng.choice(["1", "2"]),
                    "%02d" % rng.randint(1, 26), rng.choice(["", "Deposito", "Boleto Bancario"]))
            self.clients.append((key, state, rep, contact, email, phone, address, city, cep, cmun))
        # A few clients buy much more than the others; which ones is shuffled.
        weights = [1.0 / (i + 20) ** 0.9 for i in range(n_clients)]
        rng.shuffle(weights)
        self.client_cum = cumulative(weights)

        # Each client served by its representative, some by a second one.
        liga = self.table("ligafornecedorcli", "forne cli")
        self.second_rep = {}
        for i, c in enumerate(self.clients):
            liga.add(self.reps[c[2]], c[0])
            if rng.random() < 0.05:
                other = rng.randrange(len(self.reps))
                if other != c[2]:
                    liga.add(self.reps[other], c[0])
                    self.second_rep[i] = other
        ligafor = self.table("ligafornecedorfor", "forne cli")
        for rep in self.reps:
            for carrier in rng.sample(self.carriers, min(len(self.carriers), rng.randint(2, 6))):
                ligafor.add(rep, carrier)

        # Groups: a head and 1 to 5 associated clients, the pair written either way round.
        # Some associations name a client that no longer exists.
        assoc = self.table("cliente_associacao", "associado1 associado2")
        free = list(range(n_clients))
        rng.shuffle(free)
        self.orphans = []
        n_groups = self.count(1500, 2)
        for g in range(n_groups):
            if len(free) < 7:
                break
            head = free.pop()
            for _ in range(rng.choice([1, 1, 2, 2, 3, 4, 5])):
                member = self.clients[free.pop()][0]
                pair = (self.clients[head][0], member) if rng.random() < 0.7 else (member, self.clients[head][0])
                assoc.add(*pair)
            if rng.random() < 0.03:
                orphan = cnpj(rng, self.used_keys)
                self.orphans.append(orphan)
                assoc.add(self.clients[head][0], orphan)

    # ---------------------------------------------------------- catalogue and settings

    def catalogue(self):
        rng = self.rng
        n_products = self.count(2000, 10)
        prod = self.table("fabricamanutprodutoproduzidoeinsumos",
                          "id codigofabrica descricao pvenda comissaovendedor verpedido desativado")
        self.products = []
        for i in range(n_products):
            descricao = "%s %s %s" % (rng.choice(PRODUCT), rng.choice(ANIMAL), rng.choice(PACK))
            price = round(rng.lognormvariate(4.3, 0.9), 2)
            commission = float(rng.choice([1, 2, 2.5, 3, 3, 4, 5, 6, 8]))
            prod.add(i + 1, "PA%05d" % (i + 1), descricao, price, commission, "X" if rng.random() < 0.95 else "",
                     "X" if rng.random() < 0.03 else "")
            self.products.append((i + 1, descricao, price, commission))
        self.product_cum = cumulative([1.0 / (i + 5) for i in range(n_products)])

        mov = self.table("movestoque_conf", "id descricao pedido entsai cfoprelacionado cfop_estado cfop_fora_estado")
        for i, (name, _) in enumerate(MOVEMENTS):
            inside, outside = CFOP[name]
            mov.add(i + 1, name, "S", "S", "%s;%s" % (inside, outside), inside, outside)
        freight = self.table("tipodefrete", "id descricao")
        for i, name in enumerate(["Rodoviário", "Retira", "Transportadora própria", "Correios"]):
            freight.add(i + 1, name)
        stock = self.table("fabricalocaldeestoque", "Id descricaopedido visualizarpedido")
        for i, name in enumerate(["Fábrica Ribeirão Preto", "CD Uberaba", "CD Londrina"]):
            stock.add(i + 1, name, "X")
        conta = self.table("conta", "codigo descricao")
        for i, name in enumerate(["Banco do Brasil 1234-5", "Itaú 0987-1", "Sicredi 0101-2"]):
            conta.add(i + 1, name)
        plano = self.table("planodecontas", "codigo descricao encadeamento dc bcpr")
        for code, name in [(SALES_ACCOUNT, "Venda de produtos"), (SERVICE_ACCOUNT, "Venda de serviços"),
                           (IGNORED_ACCOUNT, "Vendas entre empresas do grupo")]:
            plano.add(code, name, code, "C", "")
        self.table("mconfig", "codigo valor").add(153, IGNORED_ACCOUNT)
        self.table("empresa", "Rs fantasia cnpjcpf estado cidade").add(
            "Nutrição Animal Exemplo Ltda", "Nutrição Exemplo", cnpj(rng, self.used_keys), COMPANY_STATE,
            "Ribeirão Preto")

    # ---------------------------------------------------------- orders and items

    def status_for(self, age_days):
        r = self.rng.random()
        if age_days <= 2:
            table = [("D", .30), ("P", .12), ("A", .22), ("E", .10), ("T", .10), ("L", .03), ("N", .06), ("F", .04),
                     ("C", .03)]
        elif age_days <= 10:
            table = [("D", .07), ("P", .04), ("A", .10), ("E", .10), ("T", .22), ("L", .04), ("N", .35), ("F", .04),
                     ("C", .04)]
        elif age_days <= 30:
            table = [("D", .03), ("P", .02), ("A", .04), ("E", .04), ("T", .20), ("L", .02), ("N", .57), ("F", .04),
                     ("C", .04)]
        else:
            table = [("D", .005), ("P", .005), ("A", .005), ("E", .005), ("T", .12), ("L", .005), ("N", .77),
                     ("F", .03), ("C", .055)]
        for status, p in table:
            r -= p
            if r < 0:
                return status
        return "N"

    def order_times(self, n):
        """n distinct order moments, busier on weekdays and growing a little over the years."""
        rng = self.rng
        days = [self.first_day + dt.timedelta(days=d) for d in range((self.today - self.first_day).days + 1)]
        weights = []
        for i, day in enumerate(days):
            w = {5: 0.15, 6: 0.02}.get(day.weekday(), 1.0)
            weights.append(w * (1.0 + 0.25 * i / len(days)))
        cum = cumulative(weights)
        moments = []
        for _ in range(n):
            day = days[pick(rng, cum)]
            closing = 12 * 3600 if day == self.today else 18 * 3600
            moments.append(dt.datetime.combine(day, dt.time(8)) + dt.timedelta(seconds=rng.randrange(closing - 8 * 3600)))
        moments.sort()
        # Two orders never share their second, so ordering by date is total.
        for i in range(1, n):
            if moments[i] <= moments[i - 1]:
                moments[i] = moments[i - 1] + dt.timedelta(seconds=1)
        return moments

    def orders(self):
        rng = self.rng
        n_orders = self.count(200000, 50)
        mean_items = self.count(1000000, 250) / n_orders
        head = self.table("pedido_venda_cabecalho",
                          "id codigo data representacao cliente status obs data_prev_faturamento data_prev_entrega "
                          "data_prog_embarque fornecedor_frete ciffob tipotransporte valorfrete tipoformadepagamento "
                          "tipopag formapagxml infendentreganfe emailboleto nomecontato telefonecontato emailxml "
                          "entrega_endereco entrega_bairro entrega_cep entrega_cidade entrega_estado entrega_cmun "
                          "entrega_cpais entrega_xpais localdeestoque semcomissao comcertificacao evento "
                          "receberavista Autorizafinaceiro autorizafinaceiroemb valorcomissao")
        items = self.table("pedido_venda_itens",
                           "id codigocabecalho codigoitem descricao tipocfop cfop qtd qtdautorizada valor "
                           "valorsolicitado valorautorizado descontoitemsolicitado descontoitemautorizado comissao "
                           "obsitem")
        move_cum = cumulative([p for _, p in MOVEMENTS])
        moments = self.order_times(n_orders)
        self.order_list = []   # (id, client index or None, data, status, total, shipped, tipopag, rep index)
        self.advance = {}      # order id -> receivable id of its advance payment, filled later
        item_id = 0
        for k, moment in enumerate(moments):
            oid = k + 1
            age = (self.last_moment - moment).total_seconds() / 86400.0
            status = self.status_for(age)
            ci = pick(rng, self.client_cum)
            client = self.clients[ci]
            rep_index = client[2]
            if ci in self.second_rep and rng.random() < 0.3:
                rep_index = self.second_rep[ci]
            client_key = client[0]
            registered = True
            if rng.random() < 0.002:
                # The client was removed from the register: the list never shows this order.
                client_key, registered = "%014d" % rng.randrange(10 ** 13, 10 ** 14), False
            billing = dt.datetime.combine(moment.date() + dt.timedelta(days=rng.randint(2, 10)), dt.time())
            delivery = billing + dt.timedelta(days=rng.randint(1, 10))
            shipped = None
            planned = billing
            if status in "TLN":
                shipped = self.clamp(moment + dt.timedelta(days=rng.randint(1, 12), minutes=rng.randint(0, 600)))
                planned = shipped
            tipopag = rng.choices(["PRAZO", "A Vista ", "ANTECIPADO"], [0.85, 0.10, 0.05])[0]
            authorised = status in "AETLN"
            semcomissao = "X" if rng.random() < 0.04 else ""
            cif = rng.random() < 0.6
            # Items: a typed order may have none yet.
            n_items = 0 if status in "DP" and rng.random() < 0.03 else \
                1 + min(40, int(rng.expovariate(1.0 / max(0.1, mean_items - 0.5))))
            total = 0.0
            commission = None
            for _ in range(n_items):
                item_id += 1
                pid, descricao, price, product_commission = self.products[pick(rng, self.product_cum)]
                kind = MOVEMENTS[pick(rng, move_cum)][0]
                qtd = float(rng.choice([1, 2, 4, 5, 10, 10, 20, 25, 40, 50, 100, 200]))
                requested = round(price * rng.uniform(0.92, 1.03), 2)
                discount = round(qtd * requested * rng.choice([0.02, 0.03, 0.05]), 2) if rng.random() < 0.2 else 0.0
                item_commission = product_commission if kind == "Venda" else 0.0
                if authorised:
                    price_aut = requested if rng.random() < 0.9 else price
                    discount_aut = discount
                    if semcomissao:
                        item_commission = 0.0
                else:
                    # As the order form writes an item: list price, no discount yet.
                    price_aut, discount_aut = price, 0.0
                inside, outside = CFOP[kind]
                items.add(item_id, oid, pid, descricao, kind, inside if client[1] == COMPANY_STATE else outside,
                          qtd, qtd, price, requested, price_aut, discount, discount_aut, item_commission,
                          "" if rng.random() < 0.95 else "Lote separado")
                net = qtd * price_aut - discount_aut
                total += net
                if kind == "Venda":
                    commission = (commission or 0.0) + net * item_commission / 100.0
            freight = round(rng.uniform(80, 900), 2) if cif else 0.0
            head.add(oid, self.reps[rep_index] + moment.strftime("%Y%m%d%H%M%S"), moment, self.reps[rep_index],
                     client_key, status, rng.choice(REMARKS), billing, delivery, planned, rng.choice(self.carriers),
                     "CIF" if cif else "FOB", rng.randint(1, 4), freight,
                     rng.choices(["Data Faturamento", "Data Entregua", "Data fixa"], [0.8, 0.1, 0.1])[0], tipopag,
                     rng.choice(["15", "15", "15", "01", "03", "17"]), "SIM" if rng.random() < 0.15 else "NÃO",
                     client[4], client[3], client[5], client[4], client[6], "Centro", client[8], client[7], client[1],
                     client[9], "1058", "Brasil", rng.randint(1, 3), semcomissao,
                     "X" if rng.random() < 0.12 else "", 0, None,
                     "FINANCEIRO" if authorised and rng.random() < 0.1 else "",
                     "LOGISTICA" if status in "TLN" and rng.random() < 0.03 else "",
                     None if commission is None else round(commission, 4))
            self.order_list.append((oid, ci if registered else None, moment, status, round(total + freight, 2),
                                    shipped, tipopag, rep_index, client_key))
        self.item_id = item_id

    # ---------------------------------------------------------- invoices

    def invoices(self):
        rng = self.rng
        target = self.count(180000, 40)
        invoiced = [o for o in self.order_list if o[3] in "NL"]
        extra = max(0, target - len(invoiced))
        n_orders = [o for o in invoiced if o[3] == "N"]
        # The invoices beyond one per order: a second authorised one (partial shipment),
        # a cancelled one issued again, or a rejected one never authorised.
        kinds = {}
        for o in rng.sample(n_orders, min(extra, len(n_orders))):
            kinds[o[0]] = rng.choices(["second", "reissued", "rejected"], [0.6, 0.3, 0.1])[0]
        records = []  # [issued, order, client, serie, authorised, cancelled, share]
        for o in invoiced:
            oid, _, moment, status, total, shipped, _, _, client_key = o
            serie = 1 if oid % 13 else 2
            issued = self.clamp((shipped or moment + dt.timedelta(days=3)) + dt.timedelta(minutes=rng.randint(5, 300)))
            if status == "L":
                records.append([issued, oid, client_key, serie, False, False, total])
                continue
            kind = kinds.get(oid)
            if kind == "second":
                later = self.clamp(issued + dt.timedelta(days=rng.randint(1, 8)))
                records.append([issued, oid, client_key, serie, True, False, round(total * 0.55, 2)])
                records.append([later, oid, client_key, serie, True, False, round(total * 0.45, 2)])
            elif kind == "reissued":
                records.append([issued - dt.timedelta(hours=2), oid, client_key, serie, True, True, total])
                records.append([issued, oid, client_key, serie, True, False, total])
            elif kind == "rejected":
                records.append([issued - dt.timedelta(hours=1), oid, client_key, serie, False, False, total])
                records.append([issued, oid, client_key, serie, True, False, total])
            else:
                records.append([issued, oid, client_key, serie, True, False, total])
        records.sort(key=lambda r: (r[0], r[1]))
        nfe = self.table("nfe", "codigo pedido cliente fantasiacliente nota serie data dataemissao chave nprot protcanc")
        numbers = {1: 10000, 2: 500}
        self.invoice_list = []  # (nota, serie, client, issued, total, order id, authorised and not cancelled, cancelled)
        for code, (issued, oid, client_key, serie, authorised, cancelled, share) in enumerate(records, 1):
            numbers[serie] += 1
            nota = numbers[serie]
            key = "35%s%s55%03d%09d1%08d" % (issued.strftime("%y%m"), "".join(c for c in client_key if c.isdigit()).rjust(14, "0")[:14], serie, nota,
                                            rng.randrange(10 ** 8))
            key += str(sum(int(c) for c in key) % 10)
            nprot = "135%s%010d" % (issued.strftime("%y"), rng.randrange(10 ** 10)) if authorised else \
                rng.choice(["", None])
            protcanc = "135%s%010d" % (issued.strftime("%y"), rng.randrange(10 ** 10)) if cancelled else \
                (None if rng.random() < 0.5 else "")
            nfe.add(code, oid, client_key, None, nota, serie, issued, issued, key, nprot, protcanc)
            self.invoice_list.append((nota, serie, client_key, issued, share, oid, authorised and not cancelled,
                                      cancelled))
        self.nfe_code = len(records)

    # ---------------------------------------------------------- receivables

    def receivables(self):
        rng = self.rng
        target = self.count(600000, 100)
        rec = self.table("receber",
                         "id cliente status valor valorpago dataemissao datavencimento datapagamento datacompensacao "
                         "datalancamento nota serie planodeconta centrodecusto numerodocumento parcela bancopagamento "
                         "multa jurosmes valorporcentagemjuros valorporcentagemmulta descricao graudeprioridade localdb "
                         "NFexNFCe")
        self.rec_id = 0
        now = self.last_moment

        def add(client, value, issued, due, nota, serie, account, document, parcela, status=None):
            self.rec_id += 1
            paid_value = paid = cleared = bank = None
            if status is None:
                overdue_days = (now - due).days
                if due > now:
                    status = "B" if rng.random() < 0.03 else "A"
                elif rng.random() < (0.10 if overdue_days < 60 else 0.015):
                    status = "A"      # overdue
                elif rng.random() < 0.01:
                    status = "C"
                else:
                    status = "B"
            if status == "B":
                paid = self.clamp(due + dt.timedelta(days=rng.randint(-5, 12)))
                paid = max(paid, issued)
                r = rng.random()
                paid_value = value if r < 0.85 else (round(value * 1.021, 2) if r < 0.95 else round(value * 0.98, 2))
                cleared = paid + dt.timedelta(days=rng.randint(0, 2))
                bank = rng.randint(1, 3)
            rec.add(self.rec_id, client, status, value, paid_value if status == "B" else 0.0, issued, due, paid,
                    cleared, issued, nota, serie, account, "001.001", document, parcela, bank, 2.0, 1.0, "P", "P",
                    "Venda", 1, "servidor", "55")
            return self.rec_id

        authorised = [i for i in self.invoice_list if i[6]]
        cancelled = [i for i in self.invoice_list if i[7]]
        advance_orders = [o for o in self.order_list if o[6] == "ANTECIPADO" and o[3] in "AETLN" and o[1] is not None]
        manual = self.count(12000, 5)
        budget = target - manual - len(advance_orders) - 2 * len(cancelled)
        lam = max(0.0, budget / max(1, len(authorised)) - 1.0)

        for nota, serie, client, issued, total, oid, _, _ in authorised:
            n = min(10, 1 + poisson(rng, lam))
            r = rng.random()
            account = SALES_ACCOUNT if r < 0.94 else (IGNORED_ACCOUNT if r < 0.98 else SERVICE_ACCOUNT)
            base = round(total / n, 2)
            for i in range(1, n + 1):
                value = base if i < n else round(total - base * (n - 1), 2)
                due = dt.datetime.combine(issued.date() + dt.timedelta(days=28 * i), dt.time())
                add(client, value, issued, due, nota, serie, account, "NF%d%07d%02d" % (serie, nota, i),
                    "%d/%d" % (i, n))
        for nota, serie, client, issued, total, oid, _, _ in cancelled:
            for i in range(1, 3):
                due = dt.datetime.combine(issued.date() + dt.timedelta(days=28 * i), dt.time())
                add(client, round(total / 2, 2), issued, due, nota, serie, SALES_ACCOUNT,
                    "NF%d%07dC%d" % (serie, nota, i), "%d/2" % i, status="C")
        for o in advance_orders:
            oid, ci, moment, _, total, _, _, _, client = o
            due = dt.datetime.combine(moment.date() + dt.timedelta(days=2), dt.time())
            self.advance[oid] = add(client, total, moment, due, None, None, SALES_ACCOUNT, "ANT%08d" % oid, "1/1",
                                    status="B" if due < now else "A")
        # Receivables from outside the invoicing: no invoice, or an invoice number and series
        # that belong to another client; and some of clients no longer registered.
        for i in range(manual):
            client = self.clients[pick(rng, self.client_cum)][0]
            if self.orphans and i % 50 == 0:
                client = self.orphans[(i // 50) % len(self.orphans)]
            issued = dt.datetime.combine(self.today - dt.timedelta(days=rng.randint(1, 3 * 365)), dt.time(10))
            due = dt.datetime.combine(issued.date() + dt.timedelta(days=rng.choice([15, 30, 45])), dt.time())
            nota = serie = None
            if rng.random() < 0.4 and self.invoice_list:
                other = rng.choice(self.invoice_list)
                if other[2] != client:
                    nota, serie = other[0], other[1]
            r = rng.random()
            account = SALES_ACCOUNT if r < 0.7 else (IGNORED_ACCOUNT if r < 0.9 else SERVICE_ACCOUNT)
            add(client, round(rng.uniform(50, 5000), 2), issued, due, nota, serie, account,
                "AV%08d" % i, "1/1")

    # ---------------------------------------------------------- commission links

    def commission_links(self):
        rng = self.rng
        target = self.count(20000, 10)
        link = self.table("pedido_venda_pag_comissao", "codigopagar codigopedido data")
        horizon = self.last_moment - dt.timedelta(days=60)
        month = self.last_moment - dt.timedelta(days=30)
        eligible = [o for o in self.order_list if o[3] == "N" and o[2] < horizon]
        # Commission paid ahead on some invoiced orders of the last month, so that the
        # default list has links to count.
        recent = [o for o in self.order_list if o[3] == "N" and o[2] >= month]
        rng.shuffle(eligible)
        rng.shuffle(recent)
        made = 0

        def links(orders, share, delay):
            nonlocal made
            limit = min(target, made + int(round(target * share)))
            for o in orders:
                if made >= limit:
                    break
                oid, _, moment, _, _, _, _, rep_index, _ = o
                paid = moment + dt.timedelta(days=delay)
                batch = "C%03d%s" % (rep_index, paid.strftime("%Y%m"))
                stamp = dt.datetime.combine(paid.date(), dt.time(17))
                for i in range(1, min(rng.choice([1, 1, 2, 2, 3]), limit - made) + 1):
                    link.add(batch + str(i), oid, self.clamp(stamp))
                    made += 1

        links(recent, 0.1, 2)
        links(eligible, 1.0, 45)

    # ---------------------------------------------------------- edges

    def edges(self):
        """Orders whose figures depend on how nulls and repeated invoice rows add up."""
        rng = self.rng
        head, items = self.tables["pedido_venda_cabecalho"], self.tables["pedido_venda_itens"]
        nfe, rec = self.tables["nfe"], self.tables["receber"]
        client = self.clients[0]
        base = len(self.order_list)
        for k in range(3):
            oid = base + k + 1
            moment = self.last_moment - dt.timedelta(days=1, minutes=k)
            head.add(oid, None, moment, self.reps[client[2]], client[0], "N", "", None, None, moment, None, "CIF", 1,
                     0.0, None, "PRAZO", None, None, None, None, None, None, None, None, None, None, None, None, None,
                     None, 1, "", "", 0, None, "", "", None)
            self.item_id += 1
            # An item written by another program: no authorised discount, no commission.
            items.add(self.item_id, oid, 1, "Item sem desconto", "Venda", "5102", 2.0, 2.0, 10.0, 10.0, 10.0, 0.0,
                      None, None, "")
            self.item_id += 1
            items.add(self.item_id, oid, 1, "Item com desconto", "Venda", "5102", 1.0, 1.0, 10.0, 10.0, 10.0, 1.0,
                      1.0, 5.0, "")
            # The same invoice written twice for the order.
            nota = 900000 + k
            for _ in range(2):
                self.nfe_code += 1
                nfe.add(self.nfe_code, oid, client[0], None, nota, 1, moment, moment, None, "1350000000%05d" % k, None)
            self.rec_id += 1
            rec.add(self.rec_id, client[0], "A", 100.0, 0.0, moment, moment + dt.timedelta(days=30), None, None,
                    moment, nota, 1, SALES_ACCOUNT, "001.001", "EDGE%d" % k, "1/1", None, 0.0, 0.0, "P", "P",
                    "Venda", 1, "servidor", "55")

    def run(self):
        self.parties()
        self.catalogue()
        self.orders()
        self.invoices()
        self.receivables()
        self.commission_links()
        if self.edge_rows:
            self.edges()
        # The advance-payment receivable of an order is known only once receivables exist.
        for t in self.tables.values():
            t.close()
        if self.advance:
            self.write_advance_links()

    def write_advance_links(self):
        # Loaded after the orders, as an update from a small table.
        t = Table(self.folder, "receberavista", ["id", "receber"])
        for oid, rid in sorted(self.advance.items()):
            t.add(oid, rid)
        t.close()
        self.advance_table = t


# ------------------------------------------------------------------ loading

class Server:
    def __init__(self, args):
        self.base = [shutil.which("mariadb") or "/usr/bin/mariadb", "--no-defaults", "--local-infile=1",
                     "--default-character-set=utf8mb4", "--batch", "--skip-column-names"]
        self.env = dict(os.environ)
        conf = {}
        if args.conf:
            with open(args.conf) as f:
                for line in f:
                    key, _, value = line.rstrip("\n").partition("=")
                    conf[key] = value
        socket = args.socket or conf.get("socket")
        host = args.host or conf.get("host")
        port = args.port or conf.get("port")
        user = args.user or conf.get("user") or "root"
        if socket and os.path.exists(socket):
            self.base.append("--socket=" + socket)
        elif host:
            self.base += ["--protocol=TCP", "--host=" + host, "--port=" + str(port or 3306)]
        else:
            sys.exit("generate_data.py: give --socket, --host/--port or --conf")
        self.base += ["-u", user]
        if conf.get("password"):
            self.env["MYSQL_PWD"] = conf["password"]   # never on the command line

    def run(self, sql, database=None, stdin=None):
        argv = self.base + ([database] if database else []) + ([] if stdin else ["-e", sql])
        result = subprocess.run(argv, input=stdin, capture_output=True, text=True, env=self.env)
        if result.returncode != 0:
            sys.exit("generate_data.py: the server refused:\n%s\n%s" % ((sql or "")[:300], result.stderr.strip()))
        return result.stdout


def index_statements():
    """db/indexes.sql grouped by table, so each table's indexes are built in one pass; the
    whole file as one script when it holds statements of another form."""
    text = open(INDEXES, encoding="utf-8").read()
    code = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("--"))
    statements = [s for s in code.split(";") if s.strip()]
    by_table = {}
    for m in re.finditer(r"CREATE\s+INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\)\s*;", code, re.I):
        by_table.setdefault(m.group(2), []).append("ADD INDEX %s (%s)" % (m.group(1), m.group(3)))
    if sum(len(parts) for parts in by_table.values()) != len(statements):
        return [text]
    return ["ALTER TABLE %s %s" % (t, ", ".join(parts)) for t, parts in by_table.items()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--database", required=True)
    parser.add_argument("--create", action="store_true")
    parser.add_argument("--socket")
    parser.add_argument("--host")
    parser.add_argument("--port", type=int)
    parser.add_argument("--user")
    parser.add_argument("--conf")
    parser.add_argument("--seed", type=int, default=20240601)
    parser.add_argument("--today", type=dt.date.fromisoformat, default=dt.date.today())
    parser.add_argument("--years", type=float, help="history length (default 3 x max(1, scale))")
    parser.add_argument("--edge-rows", action=argparse.BooleanOptionalAction, default=True)
    parser.add_argument("--jobs", type=int, default=4, help="tables loaded at once")
    parser.add_argument("--keep-files", metavar="DIR", help="write the tab-separated files here and keep them")
    args = parser.parse_args()
    if not re.fullmatch(r"\w+", args.database):
        sys.exit("generate_data.py: database names are letters, digits and _")

    server = Server(args)
    started = time.time()
    folder = args.keep_files or tempfile.mkdtemp(prefix="quintora-bench-")
    os.makedirs(folder, exist_ok=True)
    try:
        years = args.years or 3.0 * max(1.0, args.scale)
        gen = Generator(args.scale, args.seed, args.today, years, folder, args.edge_rows)
        gen.run()
        generated = time.time()

        if args.create:
            server.run("DROP DATABASE IF EXISTS `%s`; CREATE DATABASE `%s` CHARACTER SET utf8mb4 "
                       "COLLATE utf8mb4_unicode_ci" % (args.database, args.database))
            server.run(None, args.database, stdin=open(SCHEMA, encoding="utf-8").read())
        else:
            for name in gen.tables:
                if server.run("SELECT EXISTS (SELECT 1 FROM `%s`)" % name, args.database).strip() != "0":
                    sys.exit("generate_data.py: table %s is not empty (use --create for a fresh database)" % name)

        def load(t):
            server.run("SET unique_checks = 0; SET foreign_key_checks = 0; "
                       "LOAD DATA LOCAL INFILE '%s' INTO TABLE `%s` CHARACTER SET utf8mb4 (%s)"
                       % (t.path, t.name, ", ".join("`%s`" % c for c in t.columns)), args.database)

        big_first = sorted(gen.tables.values(), key=lambda t: -t.rows)
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            list(pool.map(load, big_first))
        if gen.advance:
            t = gen.advance_table
            server.run("CREATE TEMPORARY TABLE receberavista (id INT PRIMARY KEY, receber INT); "
                       "LOAD DATA LOCAL INFILE '%s' INTO TABLE receberavista; "
                       "UPDATE pedido_venda_cabecalho o JOIN receberavista a ON a.id = o.id "
                       "SET o.receberavista = a.receber" % t.path, args.database)
        loaded = time.time()
        if args.create:
            with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
                list(pool.map(lambda sql: server.run(sql, args.database), index_statements()))
        # The figures the list keeps per order, from the rows loaded, as on an upgraded database.
        server.run(None, args.database, stdin=open(UPGRADE, encoding="utf-8").read())
        server.run("ANALYZE TABLE %s" % ", ".join("`%s`" % t for t in gen.tables), args.database)
        done = time.time()
    finally:
        if not args.keep_files:
            shutil.rmtree(folder, ignore_errors=True)

    for name, t in sorted(gen.tables.items(), key=lambda kv: -kv[1].rows):
        print("%-38s %10d rows" % (name, t.rows))
    print("scale %g, %g years, seed %d, today %s: generated in %.1f s, loaded in %.1f s, indexed, upgraded and analysed in %.1f s"
          % (args.scale, years, args.seed, args.today, generated - started, loaded - generated, done - loaded))


if __name__ == "__main__":
    main()
