#!/usr/bin/python3
"""Demo data of the sales-order module: an animal-feed manufacturer in Ribeirão Preto (SP),
its four sales representatives, their clients, orders, invoices and receivables.

    demo_data.py                       SQL for the database baseprincipal (after schema.sql)
    demo_data.py --version-db          SQL for the launcher's version database (after version_schema.sql)
    demo_data.py --work-files DIR      CFOP lists and the postal-code file of the launcher's working directory
    demo_data.py --document-files DIR  the files of the demo documents, for the document FTP store

The same day gives the same data: the random choices come from a fixed seed and every date is
counted back from today, so the order list's default range (the last 30 days) always has orders.
The document store's FTP account goes into mconfig 93 and 94 from the environment variables
DOCUMENTOS_FTP_USER and DOCUMENTOS_FTP_PASSWORD.
"""
import datetime as dt
import os
import random
import re
import sys
import unicodedata

SEED = 20240517
TODAY = dt.date.today()
# Nothing happens later than yesterday evening, so a run at any hour gives the same script.
LAST_MOMENT = dt.datetime.combine(TODAY - dt.timedelta(days=1), dt.time(18, 0))

DOC_FTP_HOST = "127.0.0.1:2122"  # host:port, the demo's document FTP server
DOC_FTP_DIR = "documentos"
DOC_FTP_USER = os.environ.get("DOCUMENTOS_FTP_USER", "arquivo")
DOC_FTP_PASSWORD = os.environ.get("DOCUMENTOS_FTP_PASSWORD", "")

SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "schema.sql")

rng = random.Random(SEED)


# ------------------------------------------------------------------ helpers

def days_ago(n):
    return TODAY - dt.timedelta(days=n)


def at(day, hour, minute=0, second=0):
    return dt.datetime.combine(day, dt.time(hour, minute, second))


def clamp(moment, after=None):
    """Keeps an event in the past and after the event before it."""
    if moment > LAST_MOMENT:
        moment = LAST_MOMENT
    if after is not None and moment <= after:
        moment = after + dt.timedelta(minutes=rng.randint(12, 40))
    return moment


def business_time(day):
    if day.weekday() == 6:
        day -= dt.timedelta(days=1)
    return at(day, rng.randint(8, 17), rng.randint(0, 59), rng.randint(0, 59))


def later(moment, low, high):
    """Some hours after the moment, within office hours and never on a Sunday."""
    m = moment + dt.timedelta(hours=rng.randint(low, high), minutes=rng.randint(0, 59))
    if m.hour >= 18:
        m = at(m.date() + dt.timedelta(days=1), 8, rng.randint(0, 59), rng.randint(0, 59))
    elif m.hour < 8:
        m = at(m.date(), 8, rng.randint(0, 59), rng.randint(0, 59))
    if m.weekday() == 6:
        m = at(m.date() + dt.timedelta(days=1), 8, rng.randint(0, 59), rng.randint(0, 59))
    return clamp(m, moment)


def money(value):
    return round(value + 0.0, 2)


def plain(text):
    """Upper case without accents, as the suite's registration screens store names."""
    text = unicodedata.normalize("NFKD", text)
    return "".join(c for c in text if not unicodedata.combining(c)).upper()


def br_number(value, decimals=2):
    return f"{value:.{decimals}f}".replace(".", ",")


def digits(n):
    return "".join(str(rng.randint(0, 9)) for _ in range(n))


def cnpj_check(base12):
    def digit(part):
        weights = [2, 3, 4, 5, 6, 7, 8, 9]
        total = sum(int(c) * weights[i % 8] for i, c in enumerate(reversed(part)))
        rest = total % 11
        return "0" if rest < 2 else str(11 - rest)
    first = digit(base12)
    return base12 + first + digit(base12 + first)


def new_cnpj(root=None, branch="0001"):
    return cnpj_check((root or digits(8)) + branch)


def new_cpf():
    base = digits(9)
    for weight_start in (10, 11):
        total = sum(int(c) * w for c, w in zip(base, range(weight_start, 1, -1)))
        check = 11 - total % 11
        base += "0" if check >= 10 else str(check)
    return base


def mod11_key_digit(key43):
    weights = [2, 3, 4, 5, 6, 7, 8, 9]
    total = sum(int(c) * weights[i % 8] for i, c in enumerate(reversed(key43)))
    check = 11 - total % 11
    return "0" if check >= 10 else str(check)


def format_cnpj(cnpj):
    return f"{cnpj[:2]}.{cnpj[2:5]}.{cnpj[5:8]}/{cnpj[8:12]}-{cnpj[12:]}"


# ------------------------------------------------------------------ SQL output

def schema_columns():
    columns, table = {}, None
    with open(SCHEMA, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"CREATE TABLE (\w+)", line)
            if m:
                table = m.group(1)
                columns[table] = set()
            elif table and line.startswith(")"):
                table = None
            elif table:
                m = re.match(r"\s+(\w+)\s", line)
                if m and m.group(1) not in ("PRIMARY", "KEY", "UNIQUE"):
                    columns[table].add(m.group(1))
    return columns


COLUMNS = schema_columns()


def literal(value):
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        raise TypeError("flags are texts")
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(round(value, 6))
    if isinstance(value, dt.datetime):
        return "'" + value.strftime("%Y-%m-%d %H:%M:%S") + "'"
    if isinstance(value, dt.date):
        return "'" + value.strftime("%Y-%m-%d") + "'"
    text = str(value).replace("\\", "\\\\").replace("'", "''")
    text = text.replace("\n", "\\n").replace("\r", "\\r")
    return "'" + text + "'"


class Table:
    """Rows of one table; a row may still change after it was added, until the script is written."""

    def __init__(self, name, chunk=100):
        self.name, self.chunk, self.rows = name, chunk, []

    def add(self, **values):
        self.rows.append(values)
        return values

    def sql(self):
        columns = list(dict.fromkeys(key for row in self.rows for key in row))
        unknown = set(columns) - COLUMNS[self.name]
        if unknown:
            raise KeyError(f"{self.name} has no column {sorted(unknown)}")
        out = []
        for start in range(0, len(self.rows), self.chunk):
            part = self.rows[start:start + self.chunk]
            out.append(f"INSERT INTO {self.name} ({', '.join(columns)}) VALUES")
            for i, row in enumerate(part):
                values = ", ".join(literal(row.get(c)) for c in columns)
                out.append(f"({values})" + ("," if i < len(part) - 1 else ";"))
        return out


TABLES = {}


def table(name, chunk=100):
    if name not in TABLES:
        TABLES[name] = Table(name, chunk)
    return TABLES[name]


# ------------------------------------------------------------------ reference data

CITIES = {
    # key: city, state, IBGE code, first five digits of the CEP, area code
    "RIBEIRAO PRETO": ("RIBEIRAO PRETO", "SP", "3543402", "140", "16"),
    "FRANCA": ("FRANCA", "SP", "3516200", "144", "16"),
    "ARARAQUARA": ("ARARAQUARA", "SP", "3503208", "148", "16"),
    "SAO CARLOS": ("SAO CARLOS", "SP", "3548906", "135", "16"),
    "RIO PRETO": ("SAO JOSE DO RIO PRETO", "SP", "3549805", "150", "17"),
    "UBERABA": ("UBERABA", "MG", "3170107", "380", "34"),
    "UBERLANDIA": ("UBERLANDIA", "MG", "3170206", "384", "34"),
    "CAMPINAS": ("CAMPINAS", "SP", "3509502", "130", "19"),
    "JUNDIAI": ("JUNDIAI", "SP", "3525904", "132", "11"),
    "PIRACICABA": ("PIRACICABA", "SP", "3538709", "134", "19"),
    "SOROCABA": ("SOROCABA", "SP", "3552205", "180", "15"),
    "LIMEIRA": ("LIMEIRA", "SP", "3526902", "134", "19"),
    "SJ CAMPOS": ("SAO JOSE DOS CAMPOS", "SP", "3549904", "122", "12"),
    "SAO PAULO": ("SAO PAULO", "SP", "3550308", "040", "11"),
    "RONDONOPOLIS": ("RONDONOPOLIS", "MT", "5107602", "787", "66"),
    "SORRISO": ("SORRISO", "MT", "5107925", "788", "66"),
    "LUCAS": ("LUCAS DO RIO VERDE", "MT", "5105259", "784", "65"),
    "CUIABA": ("CUIABA", "MT", "5103403", "780", "65"),
    "DOURADOS": ("DOURADOS", "MS", "5003702", "798", "67"),
    "CAMPO GRANDE": ("CAMPO GRANDE", "MS", "5002704", "790", "67"),
    "RIO VERDE": ("RIO VERDE", "GO", "5218805", "759", "64"),
    "GOIANIA": ("GOIANIA", "GO", "5208707", "740", "62"),
    "LEM": ("LUIS EDUARDO MAGALHAES", "BA", "2919553", "478", "77"),
    "PONTA GROSSA": ("PONTA GROSSA", "PR", "4119905", "840", "42"),
    "LONDRINA": ("LONDRINA", "PR", "4113700", "860", "43"),
    "CASCAVEL": ("CASCAVEL", "PR", "4104808", "858", "45"),
    "MARINGA": ("MARINGA", "PR", "4115200", "870", "44"),
    "CHAPECO": ("CHAPECO", "SC", "4204202", "898", "49"),
    "PASSO FUNDO": ("PASSO FUNDO", "RS", "4314100", "990", "54"),
    "PELOTAS": ("PELOTAS", "RS", "4314407", "960", "53"),
}

IE_LENGTH = {"SP": 12, "MG": 13, "MT": 11, "MS": 9, "GO": 9, "BA": 9, "PR": 10, "SC": 9, "RS": 10}

STREETS = ["AV BRASIL", "RUA SETE DE SETEMBRO", "AV DOS BANDEIRANTES", "RUA DUQUE DE CAXIAS",
           "RODOVIA ESTADUAL KM 12", "AV INDEPENDENCIA", "RUA TIRADENTES", "AV JUSCELINO KUBITSCHEK",
           "RUA BARAO DO RIO BRANCO", "AV DAS INDUSTRIAS", "RUA MARECHAL DEODORO", "AV GETULIO VARGAS",
           "ESTRADA MUNICIPAL KM 8", "RUA XV DE NOVEMBRO", "AV PRESIDENTE VARGAS", "RUA DOM PEDRO II"]
DISTRICTS = ["CENTRO", "DISTRITO INDUSTRIAL", "JARDIM AMERICA", "VILA NOVA", "ZONA RURAL",
             "JARDIM PAULISTA", "PARQUE INDUSTRIAL", "VILA SANTA TEREZINHA", "JARDIM EUROPA"]
FIRST_NAMES = ["CARLOS", "MARIA", "JOSE", "ANA", "PAULO", "FERNANDA", "RICARDO", "JULIANA",
               "MARCOS", "PATRICIA", "ANDRE", "CLAUDIA", "EDUARDO", "SIMONE", "RAFAEL", "LUCIANA"]
LAST_NAMES = ["SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "COSTA", "RODRIGUES", "ALMEIDA",
              "NASCIMENTO", "LIMA", "ARAUJO", "FERNANDES", "CARVALHO", "GOMES", "MARTINS", "ROCHA"]


def person_name():
    return f"{rng.choice(FIRST_NAMES)} {rng.choice(LAST_NAMES)} {rng.choice(LAST_NAMES)}"


def phone(area):
    return f"({area}) 3{rng.randint(100, 999)}-{rng.randint(1000, 9999)}"


def mobile(area):
    return f"({area}) 9{rng.randint(8000, 9999)}-{rng.randint(1000, 9999)}"


def cep(city_key):
    prefix = CITIES[city_key][3]
    return prefix + digits(5 - len(prefix) + 3)


# ------------------------------------------------------------------ company, users, settings

COMPANY_ROOT = digits(8)
COMPANY = {
    "Rs": "NUTRIVAL INDUSTRIA E COMERCIO DE NUTRICAO ANIMAL LTDA",
    "fantasia": "NUTRIVAL",
    "cnpjcpf": new_cnpj(COMPANY_ROOT),
    "endereco": "RODOVIA ANHANGUERA KM 318, 4500",
    "bairro": "DISTRITO INDUSTRIAL",
    "cidade": "RIBEIRAO PRETO",
    "estado": "SP",
    "tel": "(16) 3512-4800",
    "email": "contato@nutrival.example.com.br",
    "site": "www.example.com.br",
}
COMPANY_CEP = "14078000"
COMPANY_IE = "797" + digits(9)

USERS = [
    ("admin", "Administrador do Sistema", [1324, 1325, 1326, 1327, 1331, 1332, 1494, 1495, 1503, 1504, 1558]),
    ("maria.souza", "Maria Aparecida Souza", [1324, 1325, 1327, 1331, 1332, 1528]),
    ("joao.pereira", "João Carlos Pereira", [1324, 1494, 1558, 1528]),
    ("roberto.silva", "Roberto Silva", [1324, 1503, 1504, 1489, 1528]),
    ("carlos.almeida", "Carlos Eduardo Almeida", [1324, 1331, 1332, 1494, 1529]),
    ("fernanda.costa", "Fernanda Lima Costa", [1324, 1494, 1558, 1529]),
    ("ana.ribeiro", "Ana Paula Ribeiro", [1324, 1553]),
]


def company_and_users():
    table("empresa").add(id=1, **COMPANY)
    for login, name, grants in USERS:
        table("usuario").add(login=login, nome=name, arqassinatura=None)
        for code in grants:
            table("niveldeacesso").add(login=login, codigoautorizacao=code)


ACCOUNTS = [
    # code, description, class letters, blocked
    ("001", "RECEITAS", "C", "X"),
    ("001.001", "RECEITAS COM VENDAS", "C", "X"),
    ("001.001.001", "VENDA DE PRODUTOS DE FABRICAÇÃO PRÓPRIA", "C", ""),
    ("001.001.002", "VENDAS À VISTA E ANTECIPADAS", "C", ""),
    ("001.002", "OUTRAS RECEITAS", "C", "X"),
    ("001.002.001", "RECEITAS FINANCEIRAS", "C", ""),
    ("001.002.002", "REEMBOLSOS E RESSARCIMENTOS DE FRETE", "C", ""),
    ("002", "DESPESAS", "D", "X"),
    ("002.001", "DESPESAS COMERCIAIS", "D", "X"),
    ("002.001.001", "COMISSÕES SOBRE VENDAS", "D", ""),
    ("002.001.002", "FRETES SOBRE VENDAS", "D", ""),
    ("002.001.003", "BONIFICAÇÕES E AMOSTRAS", "D", ""),
    ("002.001.004", "COMISSÕES - CONTA ANTIGA (NÃO USAR)", "D", "X"),
    ("002.002", "DESPESAS ADMINISTRATIVAS", "D", "X"),
    ("002.002.001", "MATERIAL DE ESCRITÓRIO", "D", ""),
    ("002.002.002", "SERVIÇOS DE TERCEIROS", "D", ""),
    ("003", "CONTAS DE CONTROLE", "A", "X"),
    ("003.001", "CONTROLE INTERNO", "A", "X"),
    ("003.001.001", "TRANSFERÊNCIAS ENTRE CONTAS", "A", ""),
    ("003.001.002", "DOCUMENTOS E CONTRATOS", "A", ""),
    ("003.001.003", "ACERTOS ENTRE CLIENTES E FORNECEDORES", "DC", ""),
]

COST_CENTRES = [
    ("001", "COMERCIAL", "A", "X"),
    ("001.001", "VENDAS", "A", "X"),
    ("001.001.001", "VENDAS ESTADO DE SÃO PAULO", "A", ""),
    ("001.001.002", "VENDAS OUTROS ESTADOS", "A", ""),
    ("001.002", "MARKETING", "D", "X"),
    ("001.002.001", "FEIRAS E EVENTOS", "D", ""),
    ("002", "INDUSTRIAL", "D", "X"),
    ("002.001", "PRODUÇÃO", "D", "X"),
    ("002.001.001", "FÁBRICA DE RAÇÕES", "D", ""),
    ("002.001.002", "LABORATÓRIO DE CONTROLE DE QUALIDADE", "D", ""),
    ("003", "ADMINISTRATIVO", "A", "X"),
    ("003.001", "FINANCEIRO", "A", "X"),
    ("003.001.001", "TESOURARIA", "A", ""),
    ("003.001.002", "CENTRO DESATIVADO", "A", "X"),
    ("003.001.003", "RATEIO GERAL", "DC", ""),
]

ACCOUNT_SALES = "001.001.001"
ACCOUNT_ADVANCE = "001.001.002"
ACCOUNT_IGNORED = "001.002.002"    # mconfig 153: freight refunds count for no order figure
ACCOUNT_COMMISSION = "002.001.001"
ACCOUNT_DOCUMENTS = "003.001.002"
CENTRE_SP = "001.001.001"
CENTRE_OTHER = "001.001.002"

BANK_ACCOUNTS = [
    (1, "BANCO DO BRASIL - AG 3214-7 CC 48.512-3"),
    (2, "ITAÚ UNIBANCO - AG 0741 CC 23.688-0"),
    (3, "BRADESCO - AG 1892-0 CC 71.204-5"),
    (4, "CAIXA INTERNA (DINHEIRO)"),
]


def accounting():
    def tree(rows, table_name):
        names = {}
        for code, description, dc, blocked in rows:
            names[code] = description
            parents = [names[code[:i]] for i in range(3, len(code), 4)]
            table(table_name).add(codigo=code, descricao=description,
                                  encadeamento=" > ".join(parents + [description]), dc=dc, bcpr=blocked)
    tree(ACCOUNTS, "planodecontas")
    tree(COST_CENTRES, "centrodecusto")
    for code, description in BANK_ACCOUNTS:
        table("conta").add(codigo=code, descricao=description)


def settings():
    values = {
        38: "1",                # monthly interest of the advance-payment receivable, percent
        39: "2",                # its fine, percent
        40: "P",
        41: "P",
        42: CENTRE_SP,
        43: ACCOUNT_ADVANCE,
        92: DOC_FTP_HOST,
        93: DOC_FTP_USER,
        94: DOC_FTP_PASSWORD,
        95: DOC_FTP_DIR,
        103: "1",
        141: CENTRE_SP,
        142: ACCOUNT_DOCUMENTS,
        144: "Sim",
        153: ACCOUNT_IGNORED,
        158: "Sim",
        160: "5000",
        162: "20000",
        164: "NF-e",
        166: "Sim",
        168: "60",
        170: "S",
        171: "Sim",
        172: "Não",
        173: "Não",
        174: "Não",
        175: "Sim",
        176: "Não",
    }
    for code, value in values.items():
        table("mconfig").add(codigo=code, valor=value)


# ------------------------------------------------------------------ movement types, stock, freight

MOVEMENT_TYPES = [
    ("Venda", "S", "S", "5101,5102,5103,5105,5116,5118,5122,6101,6102,6103,6105,6107,6108,6116,6118,6122,7101",
     "5101", "6101"),
    ("Bonificação", "S", "S", "5910,6910", "5910", "6910"),
    ("Remessa", "S", "S", "5901,5905,5911,5915,5949,6901,6905,6911,6915,6949", "5911", "6911"),
    ("Doação", "S", "S", "5910,6910,5949,6949", "5910", "6910"),
    ("Transferencia", "S", "S", "5151,5152,5155,6151,6152,6155", "5151", "6151"),
    ("Devolução de venda", "N", "E", "1201,1202,1410,2201,2202,2410", "1201", "2201"),
]
CFOP = {name: (inside, outside) for name, _, _, _, inside, outside in MOVEMENT_TYPES}

STOCK_LOCATIONS = [
    (1, "EXPEDIÇÃO MATRIZ - RIBEIRÃO PRETO", "X"),
    (2, "CD CAMPINAS", "X"),
    (3, "ALMOXARIFADO DE INSUMOS", ""),
    (4, "EXPEDIÇÃO GRANEL E BIG BAG", "X"),
]

FREIGHT_TYPES = [
    (1, "CARGA FECHADA - TRUCK"),
    (2, "CARGA FECHADA - CARRETA"),
    (3, "CARGA FRACIONADA"),
    (4, "RETIRA NA FÁBRICA"),
    (5, "GRANELEIRO"),
]


def catalogue_setup():
    for i, (name, in_orders, direction, cfops, inside, outside) in enumerate(MOVEMENT_TYPES, 1):
        table("movestoque_conf").add(id=i, descricao=name, pedido=in_orders, entsai=direction,
                                     cfoprelacionado=cfops, cfop_estado=inside, cfop_fora_estado=outside)
    for key, name, shown in STOCK_LOCATIONS:
        table("fabricalocaldeestoque").add(Id=key, descricaopedido=name, visualizarpedido=shown)
    for key, name in FREIGHT_TYPES:
        table("tipodefrete").add(id=key, descricao=name)


# ------------------------------------------------------------------ products

# id, maker's code, description, price, commission %, unit, kg per unit, NCM, deactivated, offered
PRODUCTS = [
    (1, "NV-1018", "RACAO BOVINOS CORTE ENGORDA 18% PB SC 40KG", 98.50, 3.0, "SC", 40, "23099090", "", "X"),
    (2, "NV-1122", "RACAO BOVINOS LEITE ALTA PRODUCAO 22% PB SC 40KG", 112.90, 3.0, "SC", 40, "23099090", "", "X"),
    (3, "NV-1220", "RACAO BEZERROS INICIAL 20% PB SC 25KG", 89.70, 3.0, "SC", 25, "23099090", "", "X"),
    (4, "NV-2080", "SAL MINERAL BOVINOS 80 P SC 30KG", 142.00, 4.0, "SC", 30, "23099090", "", "X"),
    (5, "NV-2145", "SAL MINERAL PROTEINADO SECA SC 30KG", 128.40, 4.0, "SC", 30, "23099090", "", "X"),
    (6, "NV-2230", "NUCLEO MINERAL CONFINAMENTO SC 25KG", 186.00, 4.5, "SC", 25, "23099090", "", "X"),
    (7, "NV-2310", "SUPLEMENTO ENERGETICO AGUAS SC 30KG", 119.00, 4.0, "SC", 30, "23099090", "", "X"),
    (8, "NV-3013", "RACAO EQUINOS TROTE 13% PB SC 40KG", 104.60, 3.5, "SC", 40, "23099090", "", "X"),
    (9, "NV-3016", "RACAO EQUINOS POTROS 16% PB SC 40KG", 118.30, 3.5, "SC", 40, "23099090", "", "X"),
    (10, "NV-4020", "RACAO SUINOS CRESCIMENTO SC 40KG", 96.80, 2.5, "SC", 40, "23099090", "", "X"),
    (11, "NV-4030", "RACAO SUINOS TERMINACAO SC 40KG", 91.20, 2.5, "SC", 40, "23099090", "", "X"),
    (12, "NV-4104", "NUCLEO SUINOS 4% SC 25KG", 210.00, 3.0, "SC", 25, "23099090", "", "X"),
    (13, "NV-5011", "RACAO AVES POSTURA FASE 1 SC 40KG", 88.40, 2.5, "SC", 40, "23099090", "", "X"),
    (14, "NV-5021", "RACAO AVES CORTE INICIAL SC 40KG", 92.10, 2.5, "SC", 40, "23099090", "", "X"),
    (15, "NV-6016", "RACAO OVINOS E CAPRINOS 16% PB SC 40KG", 101.50, 3.5, "SC", 40, "23099090", "", "X"),
    (16, "NV-7032", "RACAO PEIXES TILAPIA 32% PB 4MM SC 25KG", 134.90, 3.0, "SC", 25, "23099090", "", "X"),
    (17, "NV-7040", "RACAO PEIXES ALEVINOS 40% PB 2MM SC 25KG", 168.00, 3.0, "SC", 25, "23099090", "", "X"),
    (18, "NV-8015", "RACAO CAES ADULTOS PREMIUM SC 15KG", 159.90, 5.0, "SC", 15, "23091000", "", "X"),
    (19, "NV-8110", "RACAO GATOS ADULTOS PREMIUM SC 10KG", 139.90, 5.0, "SC", 10, "23091000", "", "X"),
    (20, "NV-1018G", "RACAO BOVINOS CORTE ENGORDA 18% PB A GRANEL", 2180.00, 2.0, "TON", 1000, "23099090", "", "X"),
    (21, "NV-2080B", "SAL MINERAL BOVINOS 80 P BIG BAG 1000KG", 4390.00, 2.5, "BAG", 1000, "23099090", "", "X"),
    (22, "NV-9020", "PREMIX VITAMINICO BOVINOS BD 20KG", 245.00, 4.0, "BD", 20, "23099090", "", "X"),
    (23, "NV-1118", "RACAO BOVINOS LEITE 18% PB SC 40KG (LINHA ANTIGA)", 99.00, 3.0, "SC", 40, "23099090", "X", "X"),
    (24, "NV-2065", "SAL MINERAL 65 P SC 30KG (DESCONTINUADO)", 119.00, 4.0, "SC", 30, "23099090", "X", "X"),
    (25, "MP-001", "MILHO GRAO MOIDO (INSUMO)", 0.0, 0.0, "KG", 1, "11022000", "", ""),
    (26, "MP-002", "FARELO DE SOJA 46% PB (INSUMO)", 0.0, 0.0, "KG", 1, "23040010", "", ""),
    (27, "MP-003", "CALCARIO CALCITICO (INSUMO)", 0.0, 0.0, "KG", 1, "25210000", "", ""),
    (28, "EM-040", "SACARIA POLIPROPILENO 40KG (EMBALAGEM)", 0.0, 0.0, "UN", 0, "63053390", "", ""),
]
PRODUCT = {p[0]: p for p in PRODUCTS}

POOLS = {
    "store": [1, 2, 3, 4, 5, 7, 8, 15, 22, 18],
    "coop": [1, 2, 4, 5, 6, 10, 13, 20, 21, 22],
    "feedlot": [20, 21, 6, 4, 7, 1],
    "dairy": [2, 3, 4, 22],
    "beef": [1, 4, 5, 7, 21],
    "equine": [8, 9, 4],
    "pet": [18, 19],
    "poultry": [13, 14],
    "swine": [10, 11, 12],
    "fish": [16, 17],
    "distributor": [1, 2, 3, 4, 5, 8, 10, 13, 16, 18, 19],
    "branch": [1, 2, 4, 13, 18],
}


def products():
    for pid, code, description, price, commission, _, _, _, off, offered in PRODUCTS:
        table("fabricamanutprodutoproduzidoeinsumos").add(
            id=pid, codigofabrica=code, descricao=description, pvenda=price,
            comissaovendedor=commission, verpedido=offered, desativado=off)


# ------------------------------------------------------------------ parties

REPRESENTATIVES = [
    ("MARTINS REPRESENTACOES COMERCIAIS LTDA", "MARTINS REPRESENTACOES", "martins01"),
    ("SOUZA E FILHOS REPRESENTACOES LTDA", "SOUZA REPRESENTACOES", "souza02"),
    ("CENTRO OESTE AGRO REPRESENTACOES LTDA", "CO AGRO REPRESENTACOES", "coagro03"),
    ("LIMA SUL REPRESENTACOES COMERCIAIS LTDA", "LIMA SUL", "limasul04"),
]
CARRIERS = [
    "TRANSPORTADORA RODOBOI LTDA",
    "EXPRESSO ANHANGUERA CARGAS LTDA",
    "TRANSLOG CENTRO OESTE TRANSPORTES LTDA",
    "RODOSUL LOGISTICA E TRANSPORTES LTDA",
    "TRANSPORTES IRMAOS PRADO LTDA",
]
CARRIER_LINKS = [[0, 1, 4], [1, 4], [2, 0], [3, 1]]
SUPPLIERS = ["CEREALISTA PAULISTA LTDA", "MINERACAO CALCARIO BRANCO LTDA", "EMBALAGENS PLASTICAS RIBEIRAO LTDA"]

# kind (J company, F person), name, trade name, city, pool, representative, payer, limit,
# payment form of the registration, group
CLIENTS = [
    ("J", "AGROPECUARIA BOA VISTA LTDA", "AGRO BOA VISTA", "RIBEIRAO PRETO", "store", 0, "good", 180000, "Boleto Bancario", None),
    ("J", "COOPERATIVA DOS PECUARISTAS DA ALTA MOGIANA", "COOPERMOGIANA", "FRANCA", "coop", 0, "good", 400000, "Boleto Bancario", None),
    ("J", "CASA DO CRIADOR ARARAQUARA COMERCIO DE RACOES LTDA", "CASA DO CRIADOR", "ARARAQUARA", "store", 0, "late", 60000, "Boleto Bancario", None),
    ("F", "JOSE ANTONIO FERREIRA", "FAZENDA SANTA HELENA", "UBERABA", "beef", 0, "good", 120000, "Deposito", "B"),
    ("J", "SANTA HELENA AGROPECUARIA LTDA", "SANTA HELENA AGRO", "UBERABA", "feedlot", 0, "good", 150000, "Boleto Bancario", "B"),
    ("J", "RIO PRETO PET CENTER COMERCIO LTDA", "RIO PRETO PET", "RIO PRETO", "pet", 0, "good", 45000, "Boleto Bancario", None),
    ("F", "MARCOS VINICIUS OLIVEIRA", "SITIO TRES IRMAOS", "SAO CARLOS", "dairy", 0, "bad", 25000, "Deposito", None),
    ("J", "AGRO CENTER CAMPINAS COMERCIO DE RACOES LTDA", "AGRO CENTER CAMPINAS", "CAMPINAS", "store", 1, "good", 200000, "Boleto Bancario", "A"),
    ("J", "AGRO CENTER JUNDIAI COMERCIO DE RACOES LTDA", "AGRO CENTER JUNDIAI", "JUNDIAI", "store", 1, "bad", 80000, "Boleto Bancario", "A"),
    ("J", "AGRO CENTER PIRACICABA COMERCIO DE RACOES LTDA", "AGRO CENTER PIRACICABA", "PIRACICABA", "store", 1, "good", 90000, "Boleto Bancario", "A"),
    ("J", "HARAS SAO JORGE CRIACAO DE EQUINOS LTDA", "HARAS SAO JORGE", "SOROCABA", "equine", 1, "good", 70000, "Deposito", None),
    ("J", "PET SHOP MUNDO ANIMAL LIMEIRA LTDA", "MUNDO ANIMAL", "LIMEIRA", "pet", 1, "late", 30000, "Boleto Bancario", None),
    ("J", "GRANJA AVICOLA BELA VISTA LTDA", "GRANJA BELA VISTA", "SJ CAMPOS", "poultry", 1, "good", 160000, "Boleto Bancario", None),
    ("J", "DISTRIBUIDORA PAULISTANA DE PRODUTOS AGROPECUARIOS LTDA", "DISTRIBUIDORA PAULISTANA", "SAO PAULO", "distributor", 1, "good", 250000, "Boleto Bancario", None),
    ("J", "NUTRIVAL INDUSTRIA E COMERCIO DE NUTRICAO ANIMAL LTDA", "NUTRIVAL FILIAL CAMPINAS", "CAMPINAS", "branch", 1, "good", 0, "", None),
    ("J", "AGROPECUARIA CENTRO OESTE LTDA", "AGRO CENTRO OESTE", "RONDONOPOLIS", "coop", 2, "good", 300000, "Boleto Bancario", None),
    ("J", "CONFINAMENTO NOVA ERA LTDA", "CONFINAMENTO NOVA ERA", "SORRISO", "feedlot", 2, "late", 500000, "Deposito", None),
    ("F", "ANTONIO CARLOS MENDES", "FAZENDA BOA ESPERANCA", "LUCAS", "beef", 2, "good", 200000, "Deposito", None),
    ("J", "CASA DO PRODUTOR RURAL DOURADOS LTDA", "CASA DO PRODUTOR", "DOURADOS", "store", 2, "good", 120000, "Boleto Bancario", None),
    ("J", "AGRO PANTANAL COMERCIO DE INSUMOS LTDA", "AGRO PANTANAL", "CAMPO GRANDE", "store", 2, "bad", 90000, "Boleto Bancario", None),
    ("J", "COOPERATIVA AGROINDUSTRIAL DO SUDOESTE GOIANO", "COOPERSUDOESTE", "RIO VERDE", "coop", 2, "good", 450000, "Boleto Bancario", None),
    ("F", "JOAO BATISTA RODRIGUES", "FAZENDA SERRA AZUL", "LEM", "beef", 2, "good", 150000, "Deposito", None),
    ("J", "PISCICULTURA VALE DO CUIABA LTDA", "PEIXES VALE DO CUIABA", "CUIABA", "fish", 2, "good", 80000, "Boleto Bancario", None),
    ("J", "COOPERATIVA AGROPECUARIA CAMPOS GERAIS", "COOPERCAMPOS", "PONTA GROSSA", "coop", 3, "good", 400000, "Boleto Bancario", None),
    ("J", "AGROVET LONDRINA COMERCIO DE PRODUTOS VETERINARIOS LTDA", "AGROVET LONDRINA", "LONDRINA", "store", 3, "good", 70000, "Boleto Bancario", None),
    ("J", "SUINOCULTURA OESTE CATARINENSE LTDA", "SUINOS OESTE", "CHAPECO", "swine", 3, "good", 250000, "Boleto Bancario", None),
    ("F", "LUIZ FERNANDO KOWALSKI", "GRANJA KOWALSKI", "CASCAVEL", "swine", 3, "late", 100000, "Deposito", None),
    ("J", "CASA AGRICOLA PASSO FUNDO LTDA", "CASA AGRICOLA", "PASSO FUNDO", "store", 3, "good", 60000, "Boleto Bancario", None),
    ("J", "TILAPIA SUL AQUICULTURA LTDA", "TILAPIA SUL", "MARINGA", "fish", 3, "good", 90000, "Boleto Bancario", None),
    ("F", "ROSANGELA APARECIDA DOS SANTOS", "ESTANCIA SANTA ROSA", "PELOTAS", "equine", 3, "good", 40000, "Deposito", None),
]
BRANCH = 14   # index of the company's own branch among the clients: transfers go there

reps, carriers, clients = [], [], []


def slug(text):
    return re.sub(r"[^a-z0-9]+", ".", plain(text).lower()).strip(".")


def parties():
    for rs, fantasia, password in REPRESENTATIVES:
        reps.append({"cnpjcpf": new_cnpj(), "rs": rs, "fantasia": fantasia, "senha": password})
    for rs in CARRIERS:
        carriers.append({"cnpjcpf": new_cnpj(), "rs": rs, "fantasia": rs.replace(" LTDA", ""), "senha": ""})
    suppliers = [{"cnpjcpf": new_cnpj(), "rs": rs, "fantasia": rs.replace(" LTDA", ""), "senha": ""}
                 for rs in SUPPLIERS]
    key = 1
    for row in reps + carriers + suppliers:
        table("fornecedor").add(id=key, cnpjcpf=row["cnpjcpf"], rs=row["rs"], fantasia=row["fantasia"],
                                senha=row["senha"])
        key += 1
    for r, linked in enumerate(CARRIER_LINKS):
        for c in linked:
            table("ligafornecedorfor").add(forne=reps[r]["cnpjcpf"], cli=carriers[c]["cnpjcpf"])

    for i, (kind, rs, fantasia, city_key, pool, rep, payer, limit, form, group) in enumerate(CLIENTS):
        city, state, ibge, _, area = CITIES[city_key]
        if i == BRANCH:
            key = new_cnpj(COMPANY_ROOT, "0002")
        else:
            key = new_cnpj() if kind == "J" else new_cpf()
        contact = person_name()
        legal = contact if kind == "F" or rng.random() < 0.5 else person_name()
        client = {
            "cnpjcpf": key, "rs": rs, "fantasia": fantasia, "status": "1",
            "orgao": "SSP" if kind == "F" else "", "ufemissao": state if kind == "F" else "",
            "ie": digits(IE_LENGTH[state]), "im": digits(7) if kind == "J" else "",
            "cnae": {"pet": "4789004", "poultry": "0155505", "swine": "0154700", "fish": "0322107",
                     "equine": "0152101", "beef": "0151201", "dairy": "0151202", "feedlot": "0151201",
                     "branch": "1066000", "coop": "4623109"}.get(pool, "4623109"),
            "crt": "1" if kind == "J" and limit < 100000 else "3",
            "endereco": rng.choice(STREETS), "numero": str(rng.randint(10, 4800)),
            "bairro": "ZONA RURAL" if kind == "F" else rng.choice(DISTRICTS),
            "cep": cep(city_key), "cidade": city, "estado": state, "cmun": ibge,
            "cpais": "1058", "xpais": "BRASIL", "contato": contact,
            "email": f"{slug(fantasia)}@example.com.br",
            "tel": phone(area) if kind == "J" else mobile(area),
            "obs": "", "limite": float(limit), "tipocrediario": "1", "diavencimento": "10",
            "formapagamento": form, "responsavellegal": legal, "rg": digits(9), "cpf": new_cpf(),
            "pool": pool, "rep": rep, "payer": payer, "group": group, "kind": kind, "area": area,
        }
        if kind == "F":
            client["cpf"] = key
            client["endereco"] = f"{client['fantasia']} - ESTRADA MUNICIPAL KM {rng.randint(3, 40)}"
            client["numero"] = "S/N"
        if i == BRANCH:
            client.update(endereco="RUA DAS INDUSTRIAS", numero="1200", bairro="DISTRITO INDUSTRIAL",
                          obs="FILIAL - RECEBE APENAS TRANSFERENCIAS", formapagamento="")
        if payer == "bad":
            client["obs"] = "CLIENTE COM HISTORICO DE ATRASO - CONSULTAR FINANCEIRO"
        clients.append(client)
        table("cliente").add(**{k: v for k, v in client.items() if k in COLUMNS["cliente"]})
        table("ligafornecedorcli").add(forne=reps[rep]["cnpjcpf"], cli=key)

    for group in ("A", "B"):
        members = [c for c in clients if c["group"] == group]
        for other in members[1:]:
            table("cliente_associacao").add(associado1=members[0]["cnpjcpf"], associado2=other["cnpjcpf"])

    # Representative-specific commissions; the inactive row must be ignored by the order form.
    for rep, product, commission, status in [(0, 4, 5.0, "A"), (2, 20, 1.5, "A"), (2, 21, 2.0, "A"),
                                             (3, 16, 4.0, "A"), (1, 18, 6.0, "I"), (1, 2, 3.5, "A")]:
        table("fabricaprodutocomissao").add(produto=product, fornecedor=reps[rep]["cnpjcpf"],
                                            comissao=commission, status=status)


def commission_of(rep, product):
    for row in table("fabricaprodutocomissao").rows:
        if row["produto"] == product and row["fornecedor"] == reps[rep]["cnpjcpf"] and row["status"] == "A":
            return row["comissao"]
    return PRODUCT[product][4]


# ------------------------------------------------------------------ orders

AGE = {"N": (14, 118), "L": (3, 14), "T": (3, 24), "E": (2, 18), "A": (1, 22), "D": (1, 28),
       "P": (1, 8), "F": (15, 80), "C": (8, 110)}
COUNT = {"N": 20, "L": 4, "T": 6, "E": 5, "A": 6, "D": 9, "P": 3, "F": 3, "C": 4}
# Special cases: (status, flags). The rest of each status is plain.
SPECIAL = [
    ("N", {"client": 1, "cancelled_invoice": True, "doc": 1}),
    ("N", {"client": 13, "fresh_invoice": True, "age": 5}),   # invoiced yesterday, no receivables yet
    ("N", {"client": BRANCH, "transfer": True}),
    ("N", {"client": 5, "vista": True}),
    ("N", {"client": 15, "freight_refund": True, "certificate": True}),
    ("N", {"client": 20, "freight_refund": True}),
    ("N", {"client": 23, "correction": True, "certificate": True}),
    ("N", {"client": 8, "overdue": True, "financial": True, "age": 70}),
    ("A", {"client": 24, "advance_paid": True}),
    ("A", {"client": 6, "financial": True}),
    ("A", {"client": 17, "no_commission": True}),
    ("E", {"client": 8, "financial": True, "shipment_financial": True}),
    ("E", {"client": 16, "fixed_date": True}),
    ("T", {"client": 11, "remessa": True}),
    ("T", {"client": 20, "certificate": True}),
    ("D", {"client": 19, "big": True}),                 # beyond the client's credit
    ("D", {"client": 28, "advance": True}),
    ("D", {"client": 0, "remessa": True}),
    ("D", {"client": 2, "stale": True, "age": 95}),     # cancelled automatically when the module opens
    ("D", {"client": 4, "delivery_address": True}),
    ("P", {"no_items": True}),
    ("P", {"no_instalments": True}),
    ("P", {"mismatch": True}),
    ("C", {"client": 26}),
    ("F", {"client": 6}),
]
OBS = ["ENTREGAR EM HORARIO COMERCIAL", "DESCARGA POR CONTA DO CLIENTE", "LIGAR ANTES DA ENTREGA",
       "PEDIDO CONFORME COTACAO ENVIADA POR EMAIL", "CLIENTE SOLICITA PALETIZADO", "",
       "ENTREGA NA FAZENDA - ESTRADA DE TERRA", "REPOSICAO DE ESTOQUE MENSAL", "PRODUTO PARA CAMPANHA DE SECA"]
CANCEL_REASONS = ["CLIENTE DESISTIU DA COMPRA", "PEDIDO DIGITADO EM DUPLICIDADE",
                  "PRECO NAO APROVADO PELO CLIENTE", "CLIENTE FECHOU COM CONCORRENTE"]
OFFICE = {"auth": "maria.souza", "financial": "joao.pereira", "shipping": "roberto.silva",
          "refuse": "carlos.almeida"}

orders = []


def build_scenarios():
    scenarios = []
    for status, flags in SPECIAL:
        scenarios.append((status, dict(flags)))
    for status, count in COUNT.items():
        have = sum(1 for s, _ in scenarios if s == status)
        scenarios += [(status, {}) for _ in range(count - have)]
    # Each representative gets plain orders of every status in turn.
    turn = {}
    for status, flags in scenarios:
        if "client" not in flags:
            t = turn.get(status, rng.randint(0, 3))
            turn[status] = t + 1
            rep = t % 4
            choices = [i for i, c in enumerate(clients) if c["rep"] == rep and i != BRANCH]
            flags["client"] = rng.choice(choices)
        if "age" not in flags:
            flags["age"] = rng.randint(*AGE[status])
    return scenarios


def pick_items(order, client, flags):
    rep = client["rep"]
    items = []
    if flags.get("no_items"):
        return items
    if flags.get("transfer"):
        for pid in rng.sample(POOLS["branch"], 3):
            items.append(item_row(pid, rng.randint(10, 40) * 10, "Transferencia", rep, price_factor=0.72))
        return items
    if flags.get("remessa"):
        for pid in rng.sample(POOLS[client["pool"]], 2):
            items.append(item_row(pid, rng.randint(1, 4), "Remessa", rep, obs="AMOSTRA PARA TESTE"))
        return items
    pool = POOLS[client["pool"]]
    if flags.get("big"):
        # More than the client's credit allows: the authorisation stops at the credit analysis.
        items.append(item_row(20, 40, "Venda", rep))
        return items
    count = rng.choice([1, 2, 2, 3, 3, 4])
    # Orders in proportion to the client's size, so most of them fit the credit limit.
    share = client["limite"] * rng.uniform(0.05, 0.2) / count
    for pid in rng.sample(pool, min(count, len(pool))):
        unit, price = PRODUCT[pid][5], PRODUCT[pid][3]
        if unit in ("TON", "BAG"):
            quantity = max(8 if unit == "TON" else 1, round(share / price))
        else:
            step = 2 if unit == "BD" or client["pool"] in ("pet", "equine") else 10
            quantity = max(step, round(share / price / step) * step)
        items.append(item_row(pid, quantity, "Venda", rep))
    if flags.get("bonus") or rng.random() < 0.18:
        pid = items[0]["codigoitem"]
        items.append(item_row(pid, max(1, int(items[0]["qtd"] * 0.05)), "Bonificação", rep,
                              obs="BONIFICACAO 5% CAMPANHA"))
    if flags.get("donation") or (rng.random() < 0.05 and client["pool"] in ("store", "coop")):
        items.append(item_row(4, 5, "Doação", rep, obs="DOACAO PARA DIA DE CAMPO"))
    return items


def item_row(pid, quantity, kind, rep, price_factor=None, obs=""):
    price = PRODUCT[pid][3]
    if kind == "Venda":
        factor = rng.choice([1.0, 1.0, 0.98, 0.97, 0.96, 0.95, 0.93])
        requested = money(price * factor)
        discount = money(rng.choice([0, 0, 0, 0, 50, 100, 150])) if quantity * requested > 5000 else 0.0
        commission = commission_of(rep, pid)
    else:
        requested = money(price * (price_factor or 1.0))
        discount = 0.0
        commission = 0.0
    return {"codigoitem": pid, "descricao": PRODUCT[pid][2], "tipocfop": kind, "qtd": float(quantity),
            "valor": price, "valorsolicitado": requested, "descontoitemsolicitado": discount,
            "comissao": commission, "obsitem": obs}


def order_value(items):
    return money(sum(i["qtd"] * i["valorsolicitado"] for i in items if i["tipocfop"] == "Venda"))


def sales_total(items):
    return money(sum(i["qtd"] * i["valorsolicitado"] - i["descontoitemsolicitado"]
                     for i in items if i["tipocfop"] == "Venda"))


def authorised_sales(items):
    return money(sum(i["qtdautorizada"] * i["valorautorizado"] - i["descontoitemautorizado"]
                     for i in items if i["tipocfop"] == "Venda"))


def instalment_plan(total, flags, base_date, delivery_date, kind):
    """(days, due date, value, base name) per instalment, summing to the sales total."""
    if total <= 0 or kind != "prazo":
        return []
    if flags.get("fixed_date"):
        fixed = (base_date + dt.timedelta(days=35)).replace(day=10)
        return [(0, fixed, total, "Data fixa")]
    if total < 3000:
        days = rng.choice([[28], [30]])
    elif total < 15000:
        days = rng.choice([[28, 35], [30, 45], [28, 35, 42]])
    else:
        days = rng.choice([[30, 60, 90], [28, 42, 56], [30, 45, 60, 75], [28, 35, 42, 49]])
    base_name = "Data Entregua" if rng.random() < 0.2 else "Data Faturamento"
    start = delivery_date if base_name == "Data Entregua" else base_date
    share = money(total / len(days))
    values = [share] * (len(days) - 1) + [money(total - share * (len(days) - 1))]
    return [(d, start + dt.timedelta(days=d), v, base_name) for d, v in zip(days, values)]


def build_orders():
    scenarios = build_scenarios()
    drafts = []
    for status, flags in scenarios:
        client = clients[flags["client"]]
        rep = client["rep"]
        day = days_ago(flags["age"])
        created = business_time(day)
        drafts.append((created, status, flags, client, rep))
    drafts.sort(key=lambda d: d[0])

    for number, (created, status, flags, client, rep) in enumerate(drafts, start=2301):
        order = {"id": number, "status": status, "flags": flags, "client": client, "rep": rep,
                 "created": created, "events": []}
        orders.append(order)
        items = pick_items(order, client, flags)
        order["items"] = items
        if flags.get("stale"):
            invoicing = created.date() + dt.timedelta(days=5)
        else:
            invoicing = created.date() + dt.timedelta(days=rng.randint(2, 12))
        delivery = invoicing + dt.timedelta(days=rng.randint(1, 6))
        order["invoicing"], order["delivery"] = invoicing, delivery

        only = {i["tipocfop"] for i in items}
        if flags.get("vista"):
            kind, form = "A Vista ", "01"
        elif flags.get("advance") or flags.get("advance_paid"):
            kind, form = "ANTECIPADO", "99"
        elif items and only <= {"Remessa", "Transferencia", "Bonificação", "Doação"}:
            kind, form = "PRAZO", "90"
        else:
            kind, form = "PRAZO", "14"
        order["tipopag"], order["forma"] = kind, form

        total = sales_total(items)
        plan = []
        if form == "14" and not flags.get("no_instalments"):
            plan = instalment_plan(total, flags, invoicing, delivery, "prazo")
            if flags.get("mismatch") and plan:
                d, due, v, base = plan[-1]
                plan[-1] = (d, due, money(v - 250), base)
        order["plan"] = plan
        order["base"] = plan[0][3] if plan else "Data Faturamento"

        # The office's decisions happen only from the approval on.
        approved = status in "AETLN"
        for item in items:
            if approved:
                item["qtdautorizada"] = item["qtd"]
                if item["tipocfop"] == "Venda" and rng.random() < 0.1:
                    item["qtdautorizada"] = float(max(1, int(item["qtd"] * 0.8)))
                item["valorautorizado"] = item["valorsolicitado"] if item["valorsolicitado"] > 0 else item["valor"]
                item["descontoitemautorizado"] = item["descontoitemsolicitado"]
                if flags.get("no_commission"):
                    item["comissao"] = 0.0
                inside, outside = CFOP[item["tipocfop"]]
                item["cfop"] = inside if client["estado"] == COMPANY["estado"] else outside
                if item["tipocfop"] == "Venda" and client["estado"] == COMPANY["estado"] and client["pool"] == "distributor":
                    item["cfop"] = "5101"
            else:
                # As the order form writes a new item.
                item["qtdautorizada"] = item["qtd"]
                item["valorautorizado"] = item["valor"]
                item["descontoitemautorizado"] = 0.0
                item["cfop"] = None
        timeline(order)


def timeline(order):
    status, flags = order["status"], order["flags"]
    created = order["created"]
    ev = order["events"]
    ev.append(("Incluir", created, reps[order["rep"]]["cnpjcpf"], " "))
    moment = created
    for d, due, value, base in order["plan"]:
        moment = clamp(moment + dt.timedelta(minutes=rng.randint(2, 9)), moment)
        ev.append(("Incluir forma pagamento", moment, reps[order["rep"]]["cnpjcpf"],
                   f"Data Base:{base}  dia: {d} data fixa: {due.strftime('%d/%m/%Y')} Valor:{br_number(value)}"
                   f" - 00 - Sem desconto 0"))
    moment = clamp(moment + dt.timedelta(minutes=rng.randint(3, 15)), moment)
    ev.append(("Alterar", moment, reps[order["rep"]]["cnpjcpf"], " "))
    order["moments"] = {}
    if flags.get("financial"):
        moment = later(moment, 2, 20)
        ev.append(("Autorizacao financeira", moment, OFFICE["financial"], ""))
    if status in "AETLN":
        moment = later(moment, 3, 30)
        ev.append(("Autorizado", moment, OFFICE["auth"], ""))
        order["moments"]["A"] = moment
    if status in "ETLN":
        if flags.get("shipment_financial"):
            moment = later(moment, 1, 5)
            ev.append(("Autorizacao financeira embarque", moment, OFFICE["financial"],
                       "Autorização do financeira para cliente com parcelas vencidas"))
        moment = later(moment, 8, 48)
        ev.append(("Autorizacao de embarque", moment, OFFICE["shipping"], ""))
        order["moments"]["E"] = moment
    if status in "TLN":
        moment = later(moment, 4, 40)
        ev.append(("Finalizar embarque", moment, OFFICE["shipping"], ""))
        order["moments"]["T"] = moment
    if status in "LN":
        moment = later(moment, 1, 6)
        order["moments"]["L"] = moment
    if flags.get("fresh_invoice"):
        order["moments"]["L"] = clamp(at(TODAY - dt.timedelta(days=1), 10, 12), order["moments"]["T"])
    if status == "F":
        moment = later(moment, 5, 40)
        ev.append(("Não autorizador", moment, OFFICE["refuse"], ""))
    if status == "C":
        moment = later(moment, 5, 90)
        reason = rng.choice(CANCEL_REASONS)
        ev.append(("Excluir", moment, OFFICE["auth"], f"id:{order['id']} - justificativa:{reason}"))
    if flags.get("certificate") and status in "TLN":
        moment = clamp(order["moments"]["E"] + dt.timedelta(hours=1), order["moments"]["E"])
        order["moments"]["laudo"] = moment


def freight(order):
    client = order["client"]
    weight = sum(i["qtd"] * PRODUCT[i["codigoitem"]][6] for i in order["items"])
    order["weight"] = weight
    linked = CARRIER_LINKS[order["rep"]]
    if order["flags"].get("transfer") or (client["estado"] == "SP" and rng.random() < 0.6) or weight > 8000:
        order["ciffob"] = "CIF"
        order["carrier"] = carriers[rng.choice(linked)]["cnpjcpf"]
        rate = {"SP": 95, "MG": 140}.get(client["estado"], 210)
        order["valorfrete"] = money(max(350.0, weight / 1000 * rate))
        order["tipotransporte"] = 5 if weight > 20000 else 2 if weight > 12000 else 1 if weight > 4000 else 3
    else:
        order["ciffob"] = "FOB"
        pickup = rng.random() < 0.4
        order["carrier"] = "" if pickup else carriers[rng.choice(linked)]["cnpjcpf"]
        order["valorfrete"] = 0.0
        order["tipotransporte"] = 4 if pickup else 3


def write_orders():
    item_key = 1
    instalment_key = 1
    for order in orders:
        client, flags, items = order["client"], order["flags"], order["items"]
        freight(order)
        status = order["status"]
        granel = any(PRODUCT[i["codigoitem"]][5] in ("TON", "BAG") for i in items)
        location = 4 if granel else 2 if order["rep"] == 1 else 1
        shipped = order["moments"].get("T")
        programmed = shipped if shipped else at(order["invoicing"], 0)
        commission = sum((i["qtdautorizada"] * i["valorautorizado"] - i["descontoitemautorizado"]) * i["comissao"] / 100
                         for i in items if i["tipocfop"] == "Venda")
        delivery = client
        if flags.get("delivery_address"):
            delivery = dict(client, endereco="FAZENDA SANTA HELENA II - RODOVIA BR 050 KM 142",
                            bairro="ZONA RURAL", cep=cep("UBERLANDIA"), cidade="UBERLANDIA",
                            cmun=CITIES["UBERLANDIA"][2])
        header = table("pedido_venda_cabecalho").add(
            id=order["id"],
            codigo=reps[order["rep"]]["cnpjcpf"] + order["created"].strftime("%Y%m%d%H%M%S"),
            data=order["created"], representacao=reps[order["rep"]]["cnpjcpf"], cliente=client["cnpjcpf"],
            status=status, obs=rng.choice(OBS),
            data_prev_faturamento=at(order["invoicing"], 0), data_prev_entrega=at(order["delivery"], 0),
            data_prog_embarque=programmed, fornecedor_frete=order["carrier"], ciffob=order["ciffob"],
            tipotransporte=order["tipotransporte"], valorfrete=order["valorfrete"],
            tipoformadepagamento=order["base"], tipopag=order["tipopag"],
            formapagxml=order["forma"],
            infendentreganfe="SIM" if flags.get("delivery_address") or rng.random() < 0.7 else "NÃO",
            emailboleto=client["email"], nomecontato=client["contato"], telefonecontato=client["tel"],
            emailxml=f"nfe.{client['email']}",
            entrega_endereco=f"{delivery['endereco']}, {delivery['numero']}", entrega_bairro=delivery["bairro"],
            entrega_cep=delivery["cep"], entrega_cidade=delivery["cidade"], entrega_estado=delivery["estado"],
            entrega_cmun=delivery["cmun"], entrega_cpais="1058", entrega_xpais="BRASIL",
            localdeestoque=location, semcomissao="X" if flags.get("no_commission") else " ",
            comcertificacao="X" if flags.get("certificate") else "", evento=0,
            doc1=flags.get("doc", 0), doc2=0, doc3=0, doc4=0, doc5=0,
            receberavista=0, Autorizafinaceiro=OFFICE["financial"] if flags.get("financial") else "",
            autorizafinaceiroemb=OFFICE["financial"] if flags.get("shipment_financial") else "",
            valorcomissao=money(commission) if any(i["tipocfop"] == "Venda" for i in items) else None)
        order["header"] = header
        for item in items:
            item["id"] = item_key
            table("pedido_venda_itens").add(id=item_key, codigocabecalho=order["id"],
                                            **{k: item[k] for k in (
                                                "codigoitem", "descricao", "tipocfop", "cfop", "qtd",
                                                "qtdautorizada", "valor", "valorsolicitado", "valorautorizado",
                                                "descontoitemsolicitado", "descontoitemautorizado",
                                                "comissao", "obsitem")})
            item_key += 1
        for d, due, value, base in order["plan"]:
            table("pedido_venda_formadepagamento").add(id=instalment_key, codigocabecalho=order["id"], dias=d,
                                                       data=at(due, 0), valor=value, xbase=base, tipodesc=0,
                                                       desconto=0.0)
            instalment_key += 1
        for kind, moment, user, text in sorted(order["events"], key=lambda e: e[1]):
            table("log_pedido_venda").add(documento=str(order["id"]), data=moment, tipo=kind, usuario=user,
                                          descricao=text)
        extra_fields(order)


def extra_fields(order):
    if order["status"] == "C" or not order["items"]:
        return
    packing = {"TON": "GRANEL", "BAG": "BIG BAG 1000 KG"}.get(PRODUCT[order["items"][0]["codigoitem"]][5])
    if not packing:
        kg = PRODUCT[order["items"][0]["codigoitem"]][6]
        packing = f"SACARIA {kg} KG" if kg in (25, 30, 40) else "SACARIA 25 KG"
    values = table("camposadcionais_pedido_rep")
    values.add(codigoatributo=3, codigoobjeto=order["id"], valor=packing, obsnfe="X")
    if order["client"]["pool"] in ("coop", "distributor", "feedlot") or rng.random() < 0.2:
        values.add(codigoatributo=1, codigoobjeto=order["id"], valor=f"OC {rng.randint(1000, 9999)}", obsnfe="X")
    if rng.random() < 0.3:
        values.add(codigoatributo=2, codigoobjeto=order["id"],
                   valor=order["delivery"].strftime("%d/%m/%Y"), obsnfe="")
    if order["weight"] > 4000 and packing != "GRANEL":
        values.add(codigoatributo=4, codigoobjeto=order["id"], valor=str(int(order["weight"] // 1000)), obsnfe="")


def extra_field_definitions():
    fields = [(1, "ORDEM DE COMPRA DO CLIENTE", "PEDIDO DE VENDA", "T", ""),
              (2, "DATA AGENDAMENTO DESCARGA", "PEDIDO DE VENDA", "D", ""),
              (3, "TIPO DE EMBALAGEM", "PEDIDO DE VENDA", "S", "X"),
              (4, "QUANTIDADE DE PALETES", "PEDIDO DE VENDA", "N", ""),
              (5, "TIPO DE DOCUMENTO", "DOCUMENTOS", "S", ""),
              (6, "NUMERO DO CONTRATO", "DOCUMENTOS", "T", "")]
    for code, name, kind, data_type, mandatory in fields:
        table("camposadcionais").add(codigo=code, atributo=name, tabela=kind, tipodados=data_type,
                                     obrigatorio=mandatory)
    for field, values in [(3, ["SACARIA 25 KG", "SACARIA 30 KG", "SACARIA 40 KG", "BIG BAG 1000 KG", "GRANEL"]),
                          (5, ["CONTRATO", "NOTA FISCAL", "PEDIDO DE COMPRA", "COMPROVANTE", "FOTO"])]:
        for value in values:
            table("campo_adicional_complemento").add(ligacampoad=field, valor=value)


# ------------------------------------------------------------------ invoices

NOTA_START = 18452
invoice_number = [NOTA_START]


def next_nota():
    invoice_number[0] += 1
    return invoice_number[0]


def access_key(moment, nota, state_code="35"):
    cnf = digits(8)
    key43 = f"{state_code}{moment:%y%m}{COMPANY['cnpjcpf']}55001{nota:09d}1{cnf}"
    return key43 + mod11_key_digit(key43), cnf


def protocol(moment):
    return f"135{moment:%y}{digits(10)}"


def tz(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%S") + "-03:00"


def xml_text(text):
    return str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def nfe_xml(order, nota, key, cnf, moment, nprot):
    c = order["client"]
    inside = c["estado"] == COMPANY["estado"]
    natop = {"Transferencia": "TRANSFERENCIA DE PRODUCAO DO ESTABELECIMENTO"}.get(
        order["items"][0]["tipocfop"], "VENDA DE PRODUCAO DO ESTABELECIMENTO")
    e = COMPANY
    parts = [f'<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe{key}" versao="4.00">',
             f"<ide><cUF>35</cUF><cNF>{cnf}</cNF><natOp>{natop}</natOp><mod>55</mod><serie>1</serie>"
             f"<nNF>{nota}</nNF><dhEmi>{tz(moment)}</dhEmi><dhSaiEnt>{tz(moment)}</dhSaiEnt><tpNF>1</tpNF>"
             f"<idDest>{1 if inside else 2}</idDest><cMunFG>3543402</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis>"
             f"<cDV>{key[-1]}</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres>"
             f"<procEmi>0</procEmi><verProc>BRENTIX 2.0</verProc></ide>",
             f"<emit><CNPJ>{e['cnpjcpf']}</CNPJ><xNome>{e['Rs']}</xNome><xFant>{e['fantasia']}</xFant>"
             f"<enderEmit><xLgr>RODOVIA ANHANGUERA KM 318</xLgr><nro>4500</nro><xBairro>{e['bairro']}</xBairro>"
             f"<cMun>3543402</cMun><xMun>{e['cidade']}</xMun><UF>SP</UF><CEP>{COMPANY_CEP}</CEP><cPais>1058</cPais>"
             f"<xPais>BRASIL</xPais><fone>1635124800</fone></enderEmit><IE>{COMPANY_IE}</IE><CRT>3</CRT></emit>"]
    document = f"<CNPJ>{c['cnpjcpf']}</CNPJ>" if len(c["cnpjcpf"]) == 14 else f"<CPF>{c['cnpjcpf']}</CPF>"
    parts.append(f"<dest>{document}<xNome>{xml_text(c['rs'])}</xNome><enderDest><xLgr>{xml_text(c['endereco'])}</xLgr>"
                 f"<nro>{c['numero']}</nro><xBairro>{c['bairro']}</xBairro><cMun>{c['cmun']}</cMun>"
                 f"<xMun>{c['cidade']}</xMun><UF>{c['estado']}</UF><CEP>{c['cep']}</CEP><cPais>1058</cPais>"
                 f"<xPais>BRASIL</xPais><fone>{re.sub(r'[^0-9]', '', c['tel'])}</fone></enderDest>"
                 f"<indIEDest>1</indIEDest><IE>{c['ie']}</IE><email>{c['email']}</email></dest>")
    total_products = total_discount = 0.0
    for n, item in enumerate(order["items"], 1):
        p = PRODUCT[item["codigoitem"]]
        q, unit_price, discount = item["qtdautorizada"], item["valorautorizado"], item["descontoitemautorizado"]
        gross = money(q * unit_price)
        total_products += gross
        total_discount += discount
        discount_tag = f"<vDesc>{discount:.2f}</vDesc>" if discount else ""
        parts.append(f'<det nItem="{n}"><prod><cProd>{p[1]}</cProd><cEAN>SEM GTIN</cEAN><xProd>{p[2]}</xProd>'
                     f"<NCM>{p[7]}</NCM><CFOP>{item['cfop']}</CFOP><uCom>{p[5]}</uCom><qCom>{q:.4f}</qCom>"
                     f"<vUnCom>{unit_price:.10f}</vUnCom><vProd>{gross:.2f}</vProd><cEANTrib>SEM GTIN</cEANTrib>"
                     f"<uTrib>{p[5]}</uTrib><qTrib>{q:.4f}</qTrib><vUnTrib>{unit_price:.10f}</vUnTrib>"
                     f"{discount_tag}<indTot>1</indTot></prod><imposto><ICMS><ICMS40><orig>0</orig><CST>40</CST>"
                     f"</ICMS40></ICMS><PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST>"
                     f"</COFINSNT></COFINS></imposto>"
                     + (f"<infAdProd>{item['obsitem']}</infAdProd>" if item["obsitem"] else "") + "</det>")
    total = money(total_products - total_discount)
    zero = "0.00"
    parts.append(f"<total><ICMSTot><vBC>{zero}</vBC><vICMS>{zero}</vICMS><vICMSDeson>{zero}</vICMSDeson>"
                 f"<vFCP>{zero}</vFCP><vBCST>{zero}</vBCST><vST>{zero}</vST><vFCPST>{zero}</vFCPST>"
                 f"<vFCPSTRet>{zero}</vFCPSTRet><vProd>{total_products:.2f}</vProd><vFrete>{zero}</vFrete>"
                 f"<vSeg>{zero}</vSeg><vDesc>{total_discount:.2f}</vDesc><vII>{zero}</vII><vIPI>{zero}</vIPI>"
                 f"<vIPIDevol>{zero}</vIPIDevol><vPIS>{zero}</vPIS><vCOFINS>{zero}</vCOFINS><vOutro>{zero}</vOutro>"
                 f"<vNF>{total:.2f}</vNF><vTotTrib>{zero}</vTotTrib></ICMSTot></total>")
    carrier = next((x for x in carriers if x["cnpjcpf"] == order["carrier"]), None)
    carrier_tag = (f"<transporta><CNPJ>{carrier['cnpjcpf']}</CNPJ><xNome>{carrier['rs']}</xNome></transporta>"
                   if carrier else "")
    volumes = int(sum(i["qtdautorizada"] for i in order["items"]))
    weight = sum(i["qtdautorizada"] * PRODUCT[i["codigoitem"]][6] for i in order["items"])
    parts.append(f"<transp><modFrete>{0 if order['ciffob'] == 'CIF' else 1}</modFrete>{carrier_tag}"
                 f"<vol><qVol>{volumes}</qVol><esp>VOLUMES</esp><pesoL>{weight:.3f}</pesoL>"
                 f"<pesoB>{weight * 1.005:.3f}</pesoB></vol></transp>")
    dues = order.get("dues", [])
    if dues:
        value = money(sum(v for _, v in dues))
        parts.append(f"<cobr><fat><nFat>{nota}</nFat><vOrig>{value:.2f}</vOrig><vDesc>0.00</vDesc>"
                     f"<vLiq>{value:.2f}</vLiq></fat>"
                     + "".join(f"<dup><nDup>{n:03d}</nDup><dVenc>{due:%Y-%m-%d}</dVenc><vDup>{v:.2f}</vDup></dup>"
                               for n, (due, v) in enumerate(dues, 1)) + "</cobr>")
        parts.append(f"<pag><detPag><indPag>1</indPag><tPag>15</tPag><vPag>{value:.2f}</vPag></detPag></pag>")
    else:
        paid = {"01": "01", "99": "99"}.get(order["forma"], "90")
        parts.append(f"<pag><detPag><indPag>0</indPag><tPag>{paid}</tPag>"
                     f"<vPag>{total if paid != '90' else 0:.2f}</vPag></detPag></pag>")
    parts.append(f"<infAdic><infCpl>PEDIDO {order['id']} - REPRESENTANTE {reps[order['rep']]['fantasia']} - "
                 f"ICMS ISENTO CONFORME CONVENIO ICMS 100/97 - PIS/COFINS ALIQUOTA ZERO LEI 10.925/04</infCpl>"
                 f"</infAdic></infNFe></NFe>")
    nfe = "".join(parts)
    if not nprot:
        return nfe
    return (f'<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">'
            f'{nfe}<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>'
            f"<chNFe>{key}</chNFe><dhRecbto>{tz(moment + dt.timedelta(seconds=7))}</dhRecbto><nProt>{nprot}</nProt>"
            f"<digVal>{digits(27)}=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
            f"</infProt></protNFe></nfeProc>")


def event_xml(key, moment, kind, number, detail, nprot):
    description = {"110111": "Cancelamento", "110110": "Carta de Correcao"}[kind]
    status_text = ("Evento registrado e vinculado a NF-e")
    return (f'<?xml version="1.0" encoding="UTF-8"?><procEventoNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00">'
            f'<evento versao="1.00"><infEvento Id="ID{kind}{key}{number:02d}"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>'
            f"<CNPJ>{COMPANY['cnpjcpf']}</CNPJ><chNFe>{key}</chNFe><dhEvento>{tz(moment)}</dhEvento>"
            f"<tpEvento>{kind}</tpEvento><nSeqEvento>{number}</nSeqEvento><verEvento>1.00</verEvento>"
            f'<detEvento versao="1.00"><descEvento>{description}</descEvento>{detail}</detEvento></infEvento></evento>'
            f'<retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>'
            f"<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>{status_text}</xMotivo><chNFe>{key}</chNFe>"
            f"<tpEvento>{kind}</tpEvento><nSeqEvento>{number}</nSeqEvento>"
            f"<dhRegEvento>{tz(moment + dt.timedelta(seconds=5))}</dhRegEvento><nProt>{nprot}</nProt>"
            f"</infEvento></retEvento></procEventoNFe>")


def invoice_dues(order, moment):
    """Due dates and values of the invoice's instalments: the plan, on the authorised sales total."""
    total = authorised_sales(order["items"])
    plan = order["plan"]
    if total <= 0:
        return []
    if not plan:
        return [(moment.date(), total)]
    planned = sum(v for _, _, v, _ in plan) or 1
    dues, rest = [], total
    for n, (d, due, value, base) in enumerate(plan):
        if base == "Data fixa":
            when = due
        elif base == "Data Entregua":
            when = order["delivery"] + dt.timedelta(days=d)
        else:
            when = moment.date() + dt.timedelta(days=d)
        share = rest if n == len(plan) - 1 else money(total * value / planned)
        rest = money(rest - share)
        dues.append((when, share))
    return dues


def write_invoices():
    invoiced = sorted((o for o in orders if o["status"] in "LN"), key=lambda o: o["moments"]["L"])
    key = 1
    for order in invoiced:
        moment = order["moments"]["L"]
        order["dues"] = invoice_dues(order, moment) if not order["flags"].get("transfer") else []
        client = order["client"]
        invoices = []
        if order["flags"].get("cancelled_invoice"):
            invoices.append(("cancelled", moment))
            moment = later(moment, 2, 4)
            order["moments"]["L"] = moment
        invoices.append(("authorised" if order["status"] == "N" else "pending", moment))
        for state, when in invoices:
            nota = next_nota()
            chave, cnf = access_key(when, nota)
            nprot = protocol(when) if state != "pending" else ""
            row = table("nfe", chunk=10).add(
                codigo=key, pedido=order["id"], cliente=client["cnpjcpf"], fantasiacliente=client["fantasia"],
                nota=nota, serie=1, data=when, dataemissao=when, chave=chave, nprot=nprot, protcanc="",
                xml=nfe_xml(order, nota, chave, cnf, when, nprot), xmlCANC="")
            if state == "cancelled":
                cancel_moment = when + dt.timedelta(minutes=50)
                protcanc = protocol(cancel_moment)
                row["protcanc"] = protcanc
                row["xmlCANC"] = event_xml(chave, cancel_moment, "110111", 1,
                                           f"<nProt>{nprot}</nProt><xJust>NOTA EMITIDA COM QUANTIDADE ERRADA, "
                                           f"SERA REEMITIDA</xJust>", protcanc)
            if state == "authorised" and order["flags"].get("correction"):
                event_moment = when + dt.timedelta(hours=2)
                event_protocol = protocol(event_moment)
                row["cc1"] = event_protocol
                row["xmlc1"] = event_xml(chave, event_moment, "110110", 1,
                                         "<xCorrecao>ONDE SE LE ESTRADA MUNICIPAL KM 12 LEIA-SE ESTRADA MUNICIPAL "
                                         "KM 21</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo "
                                         "paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
                                         "pode ser utilizada para regularizacao de erro ocorrido na emissao de "
                                         "documento fiscal, desde que o erro nao esteja relacionado com: I - as "
                                         "variaveis que determinam o valor do imposto tais como: base de calculo, "
                                         "aliquota, diferenca de preco, quantidade, valor da operacao ou da "
                                         "prestacao; II - a correcao de dados cadastrais que implique mudanca do "
                                         "remetente ou do destinatario; III - a data de emissao ou de saida."
                                         "</xCondUso>", event_protocol)
            for item in order["items"]:
                table("nfeproduto").add(codigonfe=key, coditem=item["codigoitem"], qtd=item["qtdautorizada"])
            if state != "cancelled":
                order["nota"] = nota
                order["nfe_key"] = key
            key += 1


# ------------------------------------------------------------------ receivables and commissions

receivable_key = [0]


def add_receivable(**values):
    receivable_key[0] += 1
    values.setdefault("multa", 2.0)
    values.setdefault("jurosmes", 1.0)
    values.setdefault("valorporcentagemjuros", "P")
    values.setdefault("valorporcentagemmulta", "P")
    values.setdefault("graudeprioridade", 1)
    values.setdefault("localdb", "127.0.0.1")
    values.setdefault("NFexNFCe", "NFe")
    for n in range(1, 10):
        values.setdefault(f"doc{n}", 0)
    table("receber").add(id=receivable_key[0], **values)
    return receivable_key[0]


def payment(client, due, issued, force_open=False):
    """(status, payment date) for an instalment of the client, as of yesterday."""
    if force_open or due >= TODAY:
        return "A", None
    behaviour = client["payer"]
    if behaviour == "good":
        paid = due + dt.timedelta(days=rng.choice([-3, -1, 0, 0, 0, 0]))
    elif behaviour == "late":
        paid = due + dt.timedelta(days=rng.choice([0, 2, 5, 9, 14, 21]))
    else:
        if TODAY - dt.timedelta(days=60) <= due < TODAY - dt.timedelta(days=4):
            return "A", None
        paid = due + dt.timedelta(days=rng.randint(12, 45))
    paid = max(paid, issued)
    if paid >= TODAY:
        return "A", None
    return "B", paid


def write_receivables():
    # Purchases through other channels and from before the demo's orders: the credit analysis
    # looks back a year, and clients who pay badly still owe some of the recent ones.
    history_nota = NOTA_START - 400
    for client in clients:
        if client["limite"] <= 0:
            continue
        month = 125 if client["payer"] == "good" else 30
        while month < 365:
            month += rng.randint(20, 55)
            issued = days_ago(month)
            history_nota += rng.randint(3, 11)
            total = money(rng.uniform(0.05, 0.35) * client["limite"])
            count = rng.choice([1, 2, 3])
            share = money(total / count)
            for n in range(count):
                value = share if n < count - 1 else money(total - share * (count - 1))
                due = issued + dt.timedelta(days=28 + 14 * n)
                status, paid = payment(client, due, issued)
                if status == "A" and month > 120:
                    # Old debts are settled, late at worst.
                    status, paid = "B", min(due + dt.timedelta(days=rng.randint(5, 30)), TODAY - dt.timedelta(days=1))
                add_receivable(**receivable_values(client, history_nota, n + 1, count, issued, due, value,
                                                   status, paid))

    for order in sorted((o for o in orders if o["status"] == "N"), key=lambda o: o["moments"]["L"]):
        client = order["client"]
        if order["flags"].get("fresh_invoice") or order["flags"].get("transfer"):
            continue
        issued = order["moments"]["L"].date()
        dues = order["dues"]
        order["receivables"] = []
        for n, (due, value) in enumerate(dues):
            status, paid = payment(client, due, issued,
                                   force_open=order["flags"].get("overdue") and n == 0)
            key = add_receivable(**receivable_values(client, order["nota"], n + 1, len(dues), issued, due, value,
                                                     status, paid))
            order["receivables"].append((key, status, value, paid))
        if order["flags"].get("freight_refund"):
            # Freight charged back to the client, booked on the account that order figures ignore.
            due = issued + dt.timedelta(days=15)
            value = money(order["valorfrete"] * 0.4 + 180)
            add_receivable(**dict(receivable_values(client, order["nota"], 1, 1, issued, due, value, "A", None),
                                  planodeconta=ACCOUNT_IGNORED, numerodocumento=f"FRT{order['nota']}",
                                  descricao=f"REEMBOLSO DE FRETE NF {order['nota']}", centrodecusto=CENTRE_OTHER))

    for order in orders:
        if order["flags"].get("advance_paid"):
            value = order_value(order["items"])
            paid = clamp(order["moments"]["A"] + dt.timedelta(hours=20), order["moments"]["A"]).date()
            stamp = order["moments"]["A"]
            key = add_receivable(
                cliente=order["client"]["cnpjcpf"], status="B", valor=value, valorpago=value,
                dataemissao=stamp, datavencimento=order["header"]["data_prog_embarque"],
                datapagamento=paid, datacompensacao=order["header"]["data_prog_embarque"],
                datalancamento=stamp.date(), nota=0, serie=0, planodeconta=ACCOUNT_ADVANCE, centrodecusto=CENTRE_SP,
                numerodocumento=stamp.strftime("%Y%m%d%H%M%S") + f"{rng.randint(0, 999):03d}{rng.randint(0, 99999)}",
                parcela="1/1", bancopagamento=1, multa=2.0, jurosmes=1.0,
                descricao=f"Automatico via Pedido para pagamento avista ou antecipado -> {order['id']}",
                codigobarras="", NFexNFCe="")
            order["header"]["receberavista"] = key


def receivable_values(client, nota, n, count, issued, due, value, status, paid):
    return dict(
        cliente=client["cnpjcpf"], status=status, valor=value, valorpago=value if status == "B" else 0.0,
        dataemissao=at(issued, 9), datavencimento=at(due, 0), datapagamento=at(paid, 0) if paid else None,
        datacompensacao=at(paid + dt.timedelta(days=1), 0) if paid else None, datalancamento=at(issued, 0),
        nota=nota, serie=1, planodeconta=ACCOUNT_SALES,
        centrodecusto=CENTRE_SP if client["estado"] == "SP" else CENTRE_OTHER,
        numerodocumento=f"{nota}/{n}", parcela=f"{n}/{count}",
        bancopagamento=1 if client["formapagamento"] == "Boleto Bancario" else 2,
        descricao=f"NF-E {nota} PARCELA {n}/{count} - {client['fantasia']}",
        codigobarras=("23793" + digits(39)) if client["formapagamento"] == "Boleto Bancario" else "")


def write_commissions():
    paid_orders = [o for o in orders if o["status"] == "N" and o.get("receivables")
                   and all(s == "B" for _, s, _, _ in o["receivables"]) and not o["flags"].get("freight_refund")]
    batches = []
    for rep, instalments in enumerate([2, 1, 3, 2]):
        mine = sorted((o for o in paid_orders if o["rep"] == rep), key=lambda o: o["id"])
        # One paid order of each representative stays without commission, to generate it in the demo.
        if len(mine) >= 2:
            batches.append((rep, mine[:min(2, len(mine) - 1)], instalments))
    pay_key = 1
    for number, (rep, chosen, instalments) in enumerate(batches):
        base = max(p for o in chosen for _, _, _, p in o["receivables"])
        total = 0.0
        for o in chosen:
            net = sum(i["qtdautorizada"] * i["valorautorizado"] - i["descontoitemautorizado"] for i in o["items"])
            commission = sum((i["qtdautorizada"] * i["valorautorizado"] - i["descontoitemautorizado"]) * i["comissao"]
                             / 100 for i in o["items"])
            received = sum(v for _, _, v, _ in o["receivables"])
            total += commission / net * received if net else 0.0
        total = money(total)
        generated = clamp(at(base + dt.timedelta(days=rng.randint(2, 5)), 10, rng.randint(0, 59),
                             rng.randint(0, 59)))
        batch = generated.strftime("%Y%m%d%H%M%S") + f"{rng.randint(0, 999):03d}C{rng.randint(0, 9999)}"
        share = money(total / instalments)
        nota = rng.randint(80, 400)
        for s in range(1, instalments + 1):
            value = share if s < instalments else money(total - share * (instalments - 1))
            due = base + dt.timedelta(days=30 * s)
            paid = due if due < TODAY else None
            table("pagar").add(
                id=pay_key, numerodocumento=f"{batch}{s}", parcela=f"{s}/{instalments}",
                fornecedor=reps[rep]["cnpjcpf"], valor=value, valorpago=value if paid else 0.0, desconto=0.0,
                multa=0.0, jurosmes=0.0, valorporcentagemjuros="P", valorporcentagemmulta="P",
                status="B" if paid else "A", situacao="1", datavencimento=at(due, 0),
                datapagamento=at(paid, 0) if paid else None, dataemissao=at(due, 0),
                datalancamento=at(generated.date(), 0), datacompensacao=at(due, 0), dataprogramada=at(due, 0),
                competencia=base.strftime("%y/%m"), descricao="Geração automatica de comissão por venda",
                planodeconta=ACCOUNT_COMMISSION, centrodecusto=CENTRE_SP, bancopagamento=0, formapagamento="0",
                banco="0", agencia="", digitoagencia="", conta="", digito="", nome="", cnpjcpfforma="",
                numerodocumentopagar="", pedido="", serie=1, nota=nota, nfexnfce="NFSe", codigobarras="",
                cobrancajudicial="", diascobjud=0, graudeprioridade=0, localdb="127.0.0.1",
                doc1=4 if number == 0 else 0, doc2=0, doc3=0, doc4=0, doc5=0, doc6=0, doc7=0, doc8=0, doc9=0)
            pay_key += 1
            for o in chosen:
                table("pedido_venda_pag_comissao").add(codigopagar=f"{batch}{s}", codigopedido=o["id"],
                                                       data=generated)
    return batches


# ------------------------------------------------------------------ laboratory

ANALYSES = [
    (1, "UMIDADE", "MAX 13,0 %", "GRAVIMETRIA A 105 C"),
    (2, "PROTEINA BRUTA", "MIN 18,0 %", "KJELDAHL"),
    (3, "EXTRATO ETEREO", "MIN 2,5 %", "SOXHLET"),
    (4, "MATERIA FIBROSA", "MAX 12,0 %", "WEENDE"),
    (5, "MATERIA MINERAL", "MAX 10,0 %", "CALCINACAO A 550 C"),
    (6, "CALCIO", "8,0 A 12,0 G/KG", "ESPECTROFOTOMETRIA DE ABSORCAO ATOMICA"),
    (7, "FOSFORO", "MIN 6,0 G/KG", "ESPECTROFOTOMETRIA UV-VIS"),
    (8, "AFLATOXINAS B1+B2+G1+G2", "MAX 20 PPB", "ELISA"),
    (9, "SODIO", "MIN 140 G/KG", "FOTOMETRIA DE CHAMA"),
]
RESULTS = {1: "11,8 %", 2: "18,6 %", 3: "3,1 %", 4: "9,4 %", 5: "8,2 %", 6: "10,1 G/KG", 7: "6,8 G/KG",
           8: "< 5 PPB", 9: "147 G/KG"}


def laboratory():
    for code, parameters, limits, method in ANALYSES:
        table("laboratorioanalises").add(codigo=code, parametros=parameters, limites=limits, metodologia=method)
    table("laboratorio_tipodoc").add(id=1, numerodoc="CERTIFICADO DE ANALISE", codigodoc="FQ-LAB-017",
                                     datadoc=dt.date(2023, 3, 1), revisao="04")
    key = result_key = 1
    for order in orders:
        moment = order["moments"].get("laudo")
        if not moment:
            continue
        for n, item in enumerate(i for i in order["items"] if i["tipocfop"] == "Venda"):
            finished = order["status"] in "LN" or n > 0
            produced = moment.date() - dt.timedelta(days=rng.randint(3, 12))
            status = "F" if finished else "D"
            if order["status"] == "N" and n == 1:
                status = "C"
            table("laboratoriolaudo").add(
                id=key, descricao="Solicitação de laudo via pedido", data=moment, dataemissao=moment,
                cd=OFFICE["auth"] + moment.strftime("%Y%m%d%H%M%S"), dataproducao=at(produced, 0), status=status,
                numerolaudo=f"LQ-{moment:%y}-{140 + key:04d}" if finished else " ", usuario=OFFICE["auth"],
                lote=f"L{produced:%y%m%d}-{rng.randint(1, 4):02d}" if finished else "",
                validade=rng.choice([90, 120, 180]) if finished else 0, itempedido=item["id"],
                lacres=f"{rng.randint(30000, 39000):06d} A {rng.randint(39001, 39999):06d}" if finished else "",
                embalagem="SACARIA 40 KG" if PRODUCT[item["codigoitem"]][6] == 40 else "",
                cliente=order["client"]["cnpjcpf"], produto=item["codigoitem"],
                adtivacao="SEM ADITIVOS MEDICAMENTOSOS" if finished else "", numerodocumento=1,
                codresp="ana.ribeiro", desresp="ANA PAULA RIBEIRO - CRQ IV 04123456")
            table("log_pedido_venda").add(documento=str(order["id"]), data=moment, tipo="Laudo solicitacao",
                                          usuario=OFFICE["auth"],
                                          descricao=f"Item:{item['id']}  Descrição:{item['descricao']}")
            if finished:
                table("laboratorio_ligadatafabricacao").add(codigolaudo=key, datafabri=at(produced, 0))
                if rng.random() < 0.5:
                    table("laboratorio_ligadatafabricacao").add(
                        codigolaudo=key, datafabri=at(produced - dt.timedelta(days=1), 0))
                mineral = PRODUCT[item["codigoitem"]][2].startswith(("SAL", "NUCLEO"))
                for code in ([1, 5, 6, 7, 9] if mineral else [1, 2, 3, 4, 5, 8]):
                    table("laboratorioobjetolaudo").add(id=result_key, idlaudo=key, codigoitenslaudo=code,
                                                        descricao=ANALYSES[code - 1][1], valor=RESULTS[code],
                                                        status="OK")
                    result_key += 1
            key += 1


# ------------------------------------------------------------------ documents and pre-registrations

def pdf(lines):
    """A one-page PDF with the given lines in Helvetica."""
    def escape(text):
        return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    body = "BT /F1 12 Tf 56 790 Td 18 TL " + " ".join(f"({escape(l)}) '" for l in lines) + " ET"
    stream = body.encode("cp1252")
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
               b"/Contents 5 0 R >>",
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
               b"<< /Length " + str(len(stream)).encode() + b" >>\nstream\n" + stream + b"\nendstream"]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for n, obj in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{n} 0 obj\n".encode() + obj + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{o:010d} 00000 n \n".encode() for o in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return bytes(out)


documents = []


def document_files():
    """Identifier, extension and content of every demo document that has its file on the server."""
    return [(d["id"], d["extencao"], d["content"]) for d in documents if d["st"] == "E"]


def write_documents(batches):
    order_with_doc = next(o for o in orders if o["flags"].get("doc"))
    pre = precadastros[0]
    rep0 = reps[0]["cnpjcpf"]
    commission_rep = reps[batches[0][0]] if batches else reps[0]
    scenarios = [
        dict(id=1, descricao=f"PEDIDO DE COMPRA DO CLIENTE - {order_with_doc['client']['fantasia']}",
             cliente=order_with_doc["client"]["cnpjcpf"], fornecedor=rep0, usuario=rep0, vinculo="X",
             datadoc=order_with_doc["created"], st="E", extencao=".pdf",
             lines=["PEDIDO DE COMPRA", f"Cliente: {order_with_doc['client']['rs']}",
                    f"Fornecedor: {COMPANY['Rs']}", f"Data: {order_with_doc['created']:%d/%m/%Y}",
                    "Itens conforme cotação aprovada pelo cliente.", "Pagamento: boleto bancário."]),
        dict(id=2, descricao=f"CONTRATO SOCIAL - {pre['rs']}", cliente="", fornecedor=pre["usuario"],
             usuario=pre["usuario"], vinculo="X", datadoc=at(days_ago(6), 14, 20), st="E", extencao=".pdf",
             lines=["CONTRATO SOCIAL", pre["rs"], f"CNPJ {format_cnpj(pre['cnpjcpf'])}",
                    "Cláusula primeira: a sociedade tem por objeto o comércio de produtos agropecuários.",
                    "Documento de demonstração."]),
        dict(id=3, descricao="NF SERVICO DE FRETE - TRANSPORTADORA RODOBOI - SOLICITACAO DE PAGAMENTO",
             cliente="", fornecedor=carriers[0]["cnpjcpf"], usuario="maria.souza", vinculo="",
             datadoc=at(days_ago(3), 9, 40), st="E", extencao=".pdf", comautorizacao="S", valor=7850.00,
             tipopagamento="Boleto", beneficiario=carriers[0]["rs"], numerodocumento="NFS 3391",
             banco="237", agencia="1892", conta="71204-5", justificativa="FRETES DE ENTREGAS DA QUINZENA",
             datavencimento=at(TODAY + dt.timedelta(days=12), 0), planodeconta="002.001.002",
             centrodecusto=CENTRE_SP,
             lines=["NOTA FISCAL DE SERVIÇO DE TRANSPORTE", carriers[0]["rs"], "NFS 3391",
                    "Valor: R$ 7.850,00", "Fretes de entregas da quinzena."]),
        dict(id=4, descricao=f"NOTA FISCAL DE COMISSAO - {commission_rep['rs']}", cliente="",
             fornecedor=commission_rep["cnpjcpf"], usuario="joao.pereira", vinculo="X" if batches else "",
             datadoc=at(days_ago(20), 11, 5), st="E", extencao=".pdf", planodeconta=ACCOUNT_COMMISSION,
             lines=["NOTA FISCAL DE SERVIÇO", commission_rep["rs"], "Comissão sobre vendas de produtos NUTRIVAL."]),
        dict(id=5, descricao="FOTO DA DESCARGA - AGUARDANDO ENVIO", cliente=order_with_doc["client"]["cnpjcpf"],
             fornecedor=rep0, usuario=rep0, vinculo="", datadoc=at(days_ago(2), 16, 0), st="N",
             extencao=".jpg", lines=[]),
    ]
    for document in scenarios:
        lines = document.pop("lines")
        content = pdf(lines) if document["extencao"] == ".pdf" else b""
        row = dict(datacadastro=document["datadoc"], datasolicitacao=document["datadoc"], datasolicitante=document["datadoc"],
                   solicitantest="N", solicitante=document["usuario"], numerodocumento="", tipopagamento="",
                   beneficiario="", banco="", agencia="", conta="", justificativa="", comautorizacao="N",
                   stautoriza="N", datavencimento=None, valor=0.0, obs="", planodeconta=ACCOUNT_DOCUMENTS,
                   centrodecusto=CENTRE_SP, tamanho=len(content) if document["st"] == "E" else 0)
        row.update(document)
        table("documentos_controle").add(**row)
        documents.append(dict(row, content=content))
    # The pre-registration's contract may be seen only by its representative and the office.
    for user in (pre["usuario"], "maria.souza"):
        table("documentos_usuario_permissao").add(documento=2, usuario=user)
    table("documentos_usuario_autorizacao").add(documento=3, usuario="maria.souza", nivel="NIVEL1")
    table("documentos_usuario_autorizacao").add(documento=3, usuario="carlos.almeida", nivel="NIVEL2")
    for key, field, value in [(1, 5, "PEDIDO DE COMPRA"), (2, 5, "CONTRATO"), (3, 5, "NOTA FISCAL"),
                                   (4, 5, "NOTA FISCAL"), (2, 6, "JUCESP 35.2.1234567-8")]:
        table("camposadcionais_documentos").add(codigoatributo=field, codigoobjeto=key, valor=value)


precadastros = []


def write_precadastros():
    new = [
        dict(cnpjcpf=new_cnpj(), rs="AGROPECUARIA SERRA DOURADA LTDA", fantasia="SERRA DOURADA", city="GOIANIA",
             rep=2, limite=80000.0, Validadoc="", limiteauto=0.0, doc1=2,
             justificativadecredito="CLIENTE NOVO NA REGIAO, COMPRA MENSAL ESTIMADA DE 40 TON DE SAL MINERAL"),
        dict(cnpjcpf=new_cnpj(), rs="PET CENTER VILA MARIANA LTDA", fantasia="PET CENTER VILA MARIANA",
             city="SAO PAULO", rep=1, limite=25000.0, Validadoc="X", limiteauto=0.0,
             justificativadecredito="LOJA COM 12 ANOS DE MERCADO, REFERENCIAS COMERCIAIS BOAS"),
        dict(cnpjcpf=new_cpf(), rs="PAULO ROBERTO NUNES", fantasia="FAZENDA AGUA LIMPA", city="UBERLANDIA",
             rep=0, limite=60000.0, Validadoc="X", limiteauto=50000.0,
             justificativadecredito="PRODUTOR DE LEITE, 300 VACAS EM LACTACAO"),
    ]
    for p in new:
        city_key = p.pop("city")
        name, state, ibge, _, area = CITIES[city_key]
        rep = p.pop("rep")
        person = len(p["cnpjcpf"]) == 11
        row = dict(p, status="1", orgao="SSP" if person else "", ufemissao=state if person else "",
                   ie=digits(IE_LENGTH.get(state, 9)), im="" if person else digits(7),
                   cnae="0151202" if person else "4623109", crt="3" if person else "1",
                   endereco=rng.choice(STREETS), numero=str(rng.randint(10, 3000)),
                   bairro="ZONA RURAL" if person else rng.choice(DISTRICTS), cep=cep(city_key),
                   cidade=name, estado=state, cmun=ibge, cpais="1058", xpais="BRASIL", contato=person_name(),
                   email=f"{slug(p['fantasia'])}@example.com.br", tel=phone(area), obs="",
                   tipocrediario="1", diavencimento="10", formapagamento="Boleto Bancario",
                   responsavellegal=p["rs"] if person else person_name(), rg=digits(9),
                   cpf=p["cnpjcpf"] if person else new_cpf(), usuario=reps[rep]["cnpjcpf"])
        for n in range(1, 10):
            row.setdefault(f"doc{n}", 0)
        precadastros.append(row)
    registered = next(c for c in clients if c["fantasia"] == "TILAPIA SUL")
    row = {k: v for k, v in registered.items() if k in COLUMNS["cliente_precadastro"]}
    row.update(status="2", Validadoc="X", limiteauto=registered["limite"],
               justificativadecredito="CLIENTE INDICADO PELA COOPERCAMPOS", usuario=reps[3]["cnpjcpf"])
    precadastros.append(row)
    for n, row in enumerate(precadastros, 1):
        table("cliente_precadastro").add(id=n, **row)
        moment = at(days_ago(12 - 2 * n), 10, 10 * n)
        table("log_cliente").add(documento=row["cnpjcpf"], data=moment, tipo="Cadastro Pre-cadstro",
                                 usuario=row["usuario"], descricao=f"Situação: {row['rs']}")
        if row["Validadoc"] == "X":
            table("log_cliente").add(documento=row["cnpjcpf"], data=moment + dt.timedelta(days=1),
                                     tipo="Documentos Autorizado", usuario="maria.souza", descricao="")
        if row["limiteauto"]:
            table("log_cliente").add(documento=row["cnpjcpf"], data=moment + dt.timedelta(days=1, hours=2),
                                     tipo="Limite Autorizado", usuario="joao.pereira",
                                     descricao=f"Limite: {br_number(row['limiteauto'])}")


# ------------------------------------------------------------------ working-directory files

CFOP_OUT = [
    ("5101", "VENDA DE PRODUCAO DO ESTABELECIMENTO"),
    ("5102", "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("5103", "VENDA DE PRODUCAO DO ESTABELECIMENTO EFETUADA FORA DO ESTABELECIMENTO"),
    ("5105", "VENDA DE PRODUCAO DO ESTABELECIMENTO QUE NAO DEVA POR ELE TRANSITAR"),
    ("5116", "VENDA DE PRODUCAO DO ESTABELECIMENTO ORIGINADA DE ENCOMENDA PARA ENTREGA FUTURA"),
    ("5118", "VENDA DE PRODUCAO DO ESTABELECIMENTO ENTREGUE AO DESTINATARIO POR CONTA E ORDEM"),
    ("5122", "VENDA DE PRODUCAO REMETIDA PARA INDUSTRIALIZACAO POR CONTA E ORDEM DO ADQUIRENTE"),
    ("5151", "TRANSFERENCIA DE PRODUCAO DO ESTABELECIMENTO"),
    ("5152", "TRANSFERENCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("5155", "TRANSFERENCIA DE PRODUCAO DO ESTABELECIMENTO QUE NAO DEVA POR ELE TRANSITAR"),
    ("5901", "REMESSA PARA INDUSTRIALIZACAO POR ENCOMENDA"),
    ("5905", "REMESSA PARA DEPOSITO FECHADO OU ARMAZEM GERAL"),
    ("5910", "REMESSA EM BONIFICACAO, DOACAO OU BRINDE"),
    ("5911", "REMESSA DE AMOSTRA GRATIS"),
    ("5915", "REMESSA DE MERCADORIA OU BEM PARA CONSERTO OU REPARO"),
    ("5949", "OUTRA SAIDA DE MERCADORIA OU PRESTACAO DE SERVICO NAO ESPECIFICADO"),
    ("6101", "VENDA DE PRODUCAO DO ESTABELECIMENTO"),
    ("6102", "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("6103", "VENDA DE PRODUCAO DO ESTABELECIMENTO EFETUADA FORA DO ESTABELECIMENTO"),
    ("6105", "VENDA DE PRODUCAO DO ESTABELECIMENTO QUE NAO DEVA POR ELE TRANSITAR"),
    ("6107", "VENDA DE PRODUCAO DO ESTABELECIMENTO DESTINADA A NAO CONTRIBUINTE"),
    ("6108", "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS DESTINADA A NAO CONTRIBUINTE"),
    ("6116", "VENDA DE PRODUCAO DO ESTABELECIMENTO ORIGINADA DE ENCOMENDA PARA ENTREGA FUTURA"),
    ("6118", "VENDA DE PRODUCAO DO ESTABELECIMENTO ENTREGUE AO DESTINATARIO POR CONTA E ORDEM"),
    ("6122", "VENDA DE PRODUCAO REMETIDA PARA INDUSTRIALIZACAO POR CONTA E ORDEM DO ADQUIRENTE"),
    ("6151", "TRANSFERENCIA DE PRODUCAO DO ESTABELECIMENTO"),
    ("6152", "TRANSFERENCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("6155", "TRANSFERENCIA DE PRODUCAO DO ESTABELECIMENTO QUE NAO DEVA POR ELE TRANSITAR"),
    ("6901", "REMESSA PARA INDUSTRIALIZACAO POR ENCOMENDA"),
    ("6905", "REMESSA PARA DEPOSITO FECHADO OU ARMAZEM GERAL"),
    ("6910", "REMESSA EM BONIFICACAO, DOACAO OU BRINDE"),
    ("6911", "REMESSA DE AMOSTRA GRATIS"),
    ("6915", "REMESSA DE MERCADORIA OU BEM PARA CONSERTO OU REPARO"),
    ("6949", "OUTRA SAIDA DE MERCADORIA OU PRESTACAO DE SERVICO NAO ESPECIFICADO"),
    ("7101", "VENDA DE PRODUCAO DO ESTABELECIMENTO (EXPORTACAO)"),
]
CFOP_IN = [
    ("1101", "COMPRA PARA INDUSTRIALIZACAO"),
    ("1102", "COMPRA PARA COMERCIALIZACAO"),
    ("1151", "TRANSFERENCIA PARA INDUSTRIALIZACAO"),
    ("1201", "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO"),
    ("1202", "DEVOLUCAO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("1410", "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO EM OPERACAO COM ST"),
    ("1910", "ENTRADA DE BONIFICACAO, DOACAO OU BRINDE"),
    ("1949", "OUTRA ENTRADA DE MERCADORIA OU PRESTACAO DE SERVICO NAO ESPECIFICADA"),
    ("2101", "COMPRA PARA INDUSTRIALIZACAO"),
    ("2102", "COMPRA PARA COMERCIALIZACAO"),
    ("2201", "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO"),
    ("2202", "DEVOLUCAO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"),
    ("2410", "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO EM OPERACAO COM ST"),
    ("2949", "OUTRA ENTRADA DE MERCADORIA OU PRESTACAO DE SERVICO NAO ESPECIFICADA"),
]


def postal_code_lines():
    """Fixed-width records of the postal-code file: one per address of the demo."""
    seen, lines = set(), []
    addresses = [(COMPANY_CEP, "3543402", "SP", "RODOVIA ANHANGUERA", COMPANY["bairro"], COMPANY["cidade"])]
    addresses += [(c["cep"], c["cmun"], c["estado"], c["endereco"], c["bairro"], c["cidade"]) for c in clients]
    addresses += [(p["cep"], p["cmun"], p["estado"], p["endereco"], p["bairro"], p["cidade"]) for p in precadastros]
    for code, ibge, state, street, district, city in addresses:
        if code in seen:
            continue
        seen.add(code)
        record = (code.ljust(9) + ibge[:6].ljust(7) + state.ljust(14) + plain(street)[:45].ljust(61)
                  + plain(district)[:45].ljust(61) + plain(city)[:45].ljust(45))
        lines.append(record.rstrip())
    return lines


def write_work_files(folder):
    os.makedirs(folder, exist_ok=True)
    for name, rows in (("cfopsaida.txt", CFOP_OUT), ("cfopentrada.txt", CFOP_IN)):
        with open(os.path.join(folder, name), "w", encoding="ascii") as f:
            f.writelines(f"{code} {text}\n" for code, text in rows)
    with open(os.path.join(folder, "CEP_BRASIL.txt"), "w", encoding="ascii") as f:
        f.writelines(line + "\n" for line in postal_code_lines())


def write_document_files(folder):
    os.makedirs(folder, exist_ok=True)
    for identifier, extension, content in document_files():
        with open(os.path.join(folder, f"{identifier}{extension}"), "wb") as f:
            f.write(content)


# ------------------------------------------------------------------ main

def build():
    company_and_users()
    accounting()
    settings()
    catalogue_setup()
    products()
    parties()
    extra_field_definitions()
    build_orders()
    write_orders()
    write_invoices()
    write_receivables()
    batches = write_commissions()
    laboratory()
    write_precadastros()
    write_documents(batches)


def sql_script():
    lines = [f"-- Demo data of the sales-order module, generated for {TODAY:%d/%m/%Y}: "
             f"load it into baseprincipal after schema.sql",
             "SET NAMES utf8mb4;"]
    for t in TABLES.values():
        lines += t.sql()
    return "\n".join(lines) + "\n"


def main(argv):
    if argv[1:] == ["--version-db"]:
        sys.stdout.write("INSERT INTO versao (nome, VERSAO) VALUES ('PEDIDO_VENDA', 16);\n")
        return 0
    build()
    if len(argv) == 3 and argv[1] == "--work-files":
        write_work_files(argv[2])
    elif len(argv) == 3 and argv[1] == "--document-files":
        write_document_files(argv[2])
    elif len(argv) == 1:
        sys.stdout.write(sql_script())
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
