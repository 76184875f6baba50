-- signIn of one account with its right password (an argon2id verification each).
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "hash=" .. os.getenv("BENCH_HASH") ..
  "&Plume_Account%3A%3Aemail=bench%40example.org&Plume_Account%3A%3Apasswd=bench+password" ..
  "&min_version=1&game=ZR3&platform=MOB&serverAction=signIn"
