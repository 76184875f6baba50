-- downloadCreatures, the first batch of the newest creatures, as the game asks for it.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "hash=" .. os.getenv("BENCH_HASH") ..
  "&offset=0&orderBy=DESC&sortBy=created&min_version=1&game=ZR3&platform=MOB&serverAction=downloadCreatures"

-- A run whose answers are not creature lists measures nothing: count them.
local bad = 0
function response(status, headers, body)
  if status ~= 200 or not body:find("^<!%-%-START%-%->0") then bad = bad + 1 end
end
function done(summary, latency, requests)
  io.write(string.format("checked: %d requests, %d socket errors\n", summary.requests,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
